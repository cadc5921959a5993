#pragma once

#include <QColor>
#include <QWidget>

namespace capture {

// One colour cell of the style panel: filled with its background colour, framed by a border
// line and a white line inside it. Takes no keyboard focus, so a click leaves the focus where it
// is (an open text box keeps it).
class ColorSwatch : public QWidget {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    [[nodiscard]] QColor BorderColor() const { return borderColor; }
    void SetBorderColor(const QColor& color);
    [[nodiscard]] QColor BackColor() const { return backColor; }
    void SetBackColor(const QColor& color);

    [[nodiscard]] QSize sizeHint() const override { return {16, 16}; }

signals:
    // A left press and release inside the swatch.
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor borderColor{65, 173, 236};
    QColor backColor{Qt::white};
    bool pressed = false;
};

} // namespace capture
