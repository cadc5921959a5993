#pragma once

#include <QColor>
#include <QTextEdit>

namespace capture {

// The region editor's borderless, multiline text box for a text annotation. It shows the
// screenshot through its transparent background and reports when the focus leaves it.
class TextInputBox : public QTextEdit {
    Q_OBJECT
public:
    // The designer size.
    static constexpr QSize DesignerSize{100, 21};

    explicit TextInputBox(QWidget* parent = nullptr);

    [[nodiscard]] QColor TextColor() const { return textColor; }
    // Recolours the text typed so far and what is typed next.
    void SetTextColor(const QColor& color);
    // Empty, over area shrunk by the pixel the box leaves on each side, in the box's own family
    // at fontSize points and in color; shown in front and focused. A click opens a box with no
    // area: nothing shows until something is typed, and then the box grows with its text from
    // its corner, so that what is typed is seen and kept.
    void Open(const QRect& area, int fontSize, const QColor& color);
    // Hidden, text emptied.
    void Close();
    // Where the text typed here lies in the picture: the area the box was opened over, grown
    // with the box where its text has grown it.
    [[nodiscard]] QRect Area() const;

signals:
    // The focus went elsewhere (not to a popup of the box's own).
    void LostFocus();
    // The box grew or shrank with its text: Area() changed.
    void AreaChanged();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void FitText();

    QColor textColor = Qt::red;
    QRect area_;
    // Opened with no area: sized by its text.
    bool growsWithText_ = false;
};

} // namespace capture
