#include "platform/forms/MetroForm.h"

#include "platform/forms/MetroCloseButton.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace platform::forms {

MetroForm::MetroForm(QWidget* parent) : Form(parent, Qt::FramelessWindowHint) {
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
}

void MetroForm::SetAccentColor(const QColor& colour) {
    accent_ = colour;
    StyleCloseButtons();
    update();
}

void MetroForm::SetCaptionColor(const QColor& colour) {
    caption_ = colour;
    update();
}

void MetroForm::SetCaptionButtonColor(const QColor& colour) {
    captionButton_ = colour;
    StyleCloseButtons();
}

void MetroForm::SetCaptionTextColor(const QColor& colour) {
    captionText_ = colour;
    update();
}

void MetroForm::SetTitleColor(const QColor& colour) {
    title_ = colour;
    update();
}

QRect MetroForm::CaptionRect() const {
    return QRect(0, 0, width(), kCaptionHeight);
}

void MetroForm::StyleCloseButtons() {
    for (MetroCloseButton* button : findChildren<MetroCloseButton*>()) {
        button->SetFaceColor(accent_);
        button->SetGlyphColor(captionButton_);
    }
}

void MetroForm::childEvent(QChildEvent* event) {
    Form::childEvent(event);
    // Polished, not added: a child is announced from inside its own constructor, before it is a
    // close button.
    if (event->type() == QEvent::ChildPolished)
        if (auto* button = qobject_cast<MetroCloseButton*>(event->child())) {
            button->SetFaceColor(accent_);
            button->SetGlyphColor(captionButton_);
        }
}

void MetroForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && CaptionRect().contains(event->position().toPoint()) &&
        windowHandle()) {
        windowHandle()->startSystemMove();
        return;
    }
    Form::mousePressEvent(event);
}

void MetroForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(CaptionRect(), caption_);
    p.fillRect(QRect(0, 0, width(), kAccentStrip), accent_);
    p.setPen(captionText_);
    p.drawText(CaptionRect().adjusted(10, kAccentStrip, -10, 0), Qt::AlignLeft | Qt::AlignVCenter,
               windowTitle());
    p.setPen(accent_);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace platform::forms
