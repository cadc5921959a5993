#include "shell/WebcamPictureBox.h"

#include <QPainter>

namespace shell {

WebcamPictureBox::WebcamPictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
}

void WebcamPictureBox::SetImage(const QImage& image) {
    image_ = image;
    update();
}

void WebcamPictureBox::SetBackgroundImage(const QImage& image) {
    background_ = image;
    update();
}

void WebcamPictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!image_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), image_);
        return;
    }
    if (!background_.isNull()) {
        const QRect target(QPoint(0, 0), background_.size());
        painter.drawImage(target.translated(rect().center() - target.center()), background_);
    }
}

} // namespace shell
