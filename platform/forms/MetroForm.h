#pragma once

#include "platform/forms/Form.h"

#include <QColor>

namespace platform::forms {

// A borderless tile-style window that draws its own caption: a caption band in CaptionColor with
// an accent strip along its top and the window title in CaptionTextColor, a frame in AccentColor
// and a white client area. Pressing the caption band moves the window. Close buttons among its
// children take the accent as their face and CaptionButtonColor as their cross.
class MetroForm : public Form {
    Q_OBJECT

public:
    static constexpr int kCaptionHeight = 30;
    static constexpr int kAccentStrip = 4;

    explicit MetroForm(QWidget* parent = nullptr);

    QColor AccentColor() const { return accent_; }
    void SetAccentColor(const QColor& colour);
    QColor CaptionColor() const { return caption_; }
    void SetCaptionColor(const QColor& colour);
    QColor CaptionButtonColor() const { return captionButton_; }
    void SetCaptionButtonColor(const QColor& colour);
    QColor CaptionTextColor() const { return captionText_; }
    void SetCaptionTextColor(const QColor& colour);
    // The colour of the window's own title text, for labels that show it.
    QColor TitleColor() const { return title_; }
    void SetTitleColor(const QColor& colour);

    // The strip along the top that moves the window when pressed.
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void StyleCloseButtons();

    QColor accent_ = QColor(0, 174, 219);
    QColor caption_ = Qt::white;
    QColor captionButton_ = Qt::white;
    QColor captionText_ = Qt::white;
    QColor title_ = QColor(99, 99, 99);
};

} // namespace platform::forms
