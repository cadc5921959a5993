#include "capture/overlay/WindowHighlightElement.h"

#include "platform/tools/Animator.h"

#include <QPainter>
#include <QPainterPath>

namespace capture {

WindowHighlightElement::WindowHighlightElement()
    : animator(std::make_unique<platform::tools::Animator>()) {}

WindowHighlightElement::~WindowHighlightElement() = default;

void WindowHighlightElement::GlideTo(const QRect& target, int durationMs) {
    if (IsDisposed())
        return;
    animator->Run(this, Bounds(), target, [this](const QRect& r) { SetBounds(r); },
                  platform::tools::TimedTransition{durationMs});
}

void WindowHighlightElement::StopGlide() {
    animator->Stop(this);
}

bool WindowHighlightElement::IsGliding() const {
    return animator->IsRunning(this);
}

void WindowHighlightElement::Dispose() {
    StopGlide();
    OverlayElement::Dispose();
}

void WindowHighlightElement::OnVisibleChanged() {
    // A hidden frame must not keep moving (and repainting) towards a window it no longer marks.
    if (!Visible())
        StopGlide();
}

void WindowHighlightElement::DrawElement(QPainter& g) {
    const QRect outer = Bounds();
    if (outer.isEmpty())
        return;
    // The frame lies inside Bounds; filling the ring gives exact pixels at any size.
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRect(outer);
    const QRect inner = outer.adjusted(4, 4, -4, -4);
    if (!inner.isEmpty())
        ring.addRect(inner);
    g.save();
    g.setRenderHint(QPainter::Antialiasing, false);
    g.fillPath(ring, QColor(255, 140, 0));
    g.restore();
}

} // namespace capture
