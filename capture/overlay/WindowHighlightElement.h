#pragma once

#include "capture/overlay/OverlayElement.h"

#include <memory>

namespace platform::tools {
class Animator;
}

namespace capture {

// A 4-pixel dark orange frame just inside Bounds, around the window under the pointer.
class WindowHighlightElement : public OverlayElement {
public:
    static constexpr int kGlideMs = 200;

    WindowHighlightElement();
    ~WindowHighlightElement() override;

    // Moves Bounds to target in steps over the glide time; a new glide replaces a running one.
    void GlideTo(const QRect& target, int durationMs = kGlideMs);
    void StopGlide();
    bool IsGliding() const;

    void Dispose() override;

protected:
    void DrawElement(QPainter& g) override;
    void OnVisibleChanged() override;

private:
    std::unique_ptr<platform::tools::Animator> animator;
};

} // namespace capture
