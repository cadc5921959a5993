/*
 * Draws a turning busy indicator by repainting spokes on a timer. SetActive starts or stops the
 * timer; each tick runs Step, which moves the lead position on by one and asks for a repaint.
 * paintEvent then walks backwards from that position, getting each spoke's direction from
 * SpokeAngle. The setters clamp their values, so the spoke count used as a divisor stays at least
 * one.
 */
#include "platform/forms/ActivityIndicator.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::forms {

ActivityIndicator::ActivityIndicator(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    timer_.setInterval(rotationInterval_);
    connect(&timer_, &QTimer::timeout, this, &ActivityIndicator::Step);
}

// The repaint is needed when stopping too: paintEvent then draws nothing, which removes the spokes
// left on screen. The position is kept, so a restart goes on from the same spoke.
void ActivityIndicator::SetActive(bool active) {
    active_ = active;
    if (active)
        timer_.start();
    else
        timer_.stop();
    update();
}

void ActivityIndicator::SetColor(const QColor& color) {
    color_ = color;
    update();
}

void ActivityIndicator::SetInnerRadius(int radius) {
    innerRadius_ = std::max(0, radius);
    update();
}

void ActivityIndicator::SetOuterRadius(int radius) {
    outerRadius_ = std::max(0, radius);
    update();
}

void ActivityIndicator::SetSpokeCount(int count) {
    spokeCount_ = std::max(1, count);
    // Keeps the lead index inside the new ring: position 9 becomes 1 when the count drops to 4.
    position_ %= spokeCount_;
    update();
}

void ActivityIndicator::SetSpokeThickness(int thickness) {
    spokeThickness_ = std::max(1, thickness);
    update();
}

void ActivityIndicator::SetRotationInterval(int milliseconds) {
    rotationInterval_ = std::max(1, milliseconds);
    timer_.setInterval(rotationInterval_);
}

// Accepts an index outside the ring, including the negative ones paintEvent passes. With 10
// spokes, index -1 wraps to 9 and gives 324 degrees.
double ActivityIndicator::SpokeAngle(int index) const {
    return 360.0 * (((index % spokeCount_) + spokeCount_) % spokeCount_) / spokeCount_;
}

QSize ActivityIndicator::sizeHint() const {
    // The thickness is added on both sides because the round caps reach half of it past the
    // spoke's end. The default values give 2 * (10 + 4) = 28.
    const int side = 2 * (std::max(innerRadius_, outerRadius_) + spokeThickness_);
    return {side, side};
}

void ActivityIndicator::Step() {
    position_ = (position_ + 1) % spokeCount_;
    update();
}

void ActivityIndicator::paintEvent(QPaintEvent*) {
    if (!active_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    // The two radii are set independently, so either may be the larger; ordering them here makes
    // the order of the setter calls irrelevant.
    const double inner = std::min(innerRadius_, outerRadius_);
    const double outer = std::max(innerRadius_, outerRadius_);
    for (int behind = 0; behind < spokeCount_; ++behind) {
        const int index = position_ - behind;
        const double radians = SpokeAngle(index) * std::numbers::pi / 180.0;
        // Widget y grows downwards, so the negated cosine puts angle 0 at the top and makes
        // growing angles run clockwise.
        const QPointF direction(std::sin(radians), -std::cos(radians));
        QColor colour = color_;
        // The lead spoke keeps the colour's own alpha; the others fade towards a faint trace.
        colour.setAlphaF(color_.alphaF() * (spokeCount_ - behind) / spokeCount_);
        p.setPen(QPen(colour, spokeThickness_, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre + direction * inner, centre + direction * outer);
    }
}

} // namespace platform::forms
