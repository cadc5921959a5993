#pragma once

#include <QAbstractButton>
#include <QColor>

namespace platform::forms {

// The close button of a tile window's own caption: a cross on a coloured face that closes the
// window it sits in.
class MetroCloseButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit MetroCloseButton(QWidget* parent = nullptr);

    QColor GlyphColor() const { return glyph_; }
    void SetGlyphColor(const QColor& colour);
    QColor FaceColor() const { return face_; }
    void SetFaceColor(const QColor& colour);

    QSize sizeHint() const override { return {43, 23}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor glyph_ = Qt::white;
    QColor face_ = QColor(0, 174, 219);
};

} // namespace platform::forms
