#pragma once

#include <QColor>
#include <QTextEdit>

namespace capture {

// The region editor's borderless, multiline text box for a text annotation. It shows the
// screenshot through its transparent background and reports when the focus leaves it.
class TextInputBox : public QTextEdit {
    Q_OBJECT
public:
    // The designer size, and the least a box opened by a click or a thin drag gets.
    static constexpr QSize MinimumBoxSize{100, 21};

    explicit TextInputBox(QWidget* parent = nullptr);

    [[nodiscard]] QColor TextColor() const { return textColor; }
    // Recolours the text typed so far and what is typed next.
    void SetTextColor(const QColor& color);
    // Empty, over area shrunk by the pixel the box leaves on each side but at least
    // MinimumBoxSize (a click or a thin drag still gets a box one can type into), in the box's
    // own family at fontSize points and in color; shown in front and focused.
    void Open(const QRect& area, int fontSize, const QColor& color);
    // Hidden, text emptied.
    void Close();

signals:
    // The focus went elsewhere (not to a popup of the box's own).
    void LostFocus();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    QColor textColor = Qt::red;
};

} // namespace capture
