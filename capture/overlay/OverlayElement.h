#pragma once

#include <QPointer>
#include <QRect>

class QPainter;

namespace capture {

class ScreenOverlayForm;

// An owner-drawn object painted over a full-desktop overlay. It keeps its rectangle in the
// owner's client coordinates and asks the owner to repaint only that rectangle when it changes.
class OverlayElement {
public:
    OverlayElement() = default;
    virtual ~OverlayElement() = default;
    OverlayElement(const OverlayElement&) = delete;
    OverlayElement& operator=(const OverlayElement&) = delete;

    bool Visible() const { return visible; }
    void SetVisible(bool value);
    QRect Bounds() const { return bounds; }
    void SetBounds(const QRect& value);
    // The rectangle to repaint when the element changes.
    virtual QRect InvalidateBounds() const { return bounds; }

    void Invalidate();
    void InvalidateIfVisible();
    // Asks the owner to repaint the area grown by 1 pixel on every side. Safe from any thread:
    // off the owner's thread the request is queued, and dropped if the owner is gone by then.
    void InvalidateArea(const QRect& area);

    // Draws the element while it is visible and not disposed.
    virtual void Paint(QPainter& g);
    // Releases what the element owns; afterwards it paints nothing. Safe to call twice.
    virtual void Dispose();
    bool IsDisposed() const { return disposed; }

    // The window the element is painted on and invalidates; not owned.
    QPointer<ScreenOverlayForm> ownerForm;

protected:
    virtual void DrawElement(QPainter& g);
    // Runs after Visible has changed and the change has been repainted.
    virtual void OnVisibleChanged() {}

private:
    bool visible = true;
    QRect bounds;
    bool disposed = false;
};

} // namespace capture
