#pragma once

#include <QRect>
#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace platform::x11 {

// Keeps the pointer inside a screen rectangle for as long as the object lives: an active pointer
// grab of the UI connection confined to an input-only window at that rectangle. Events still
// reach the application's own windows as usual. Destroying it ungrabs and removes the window.
class PointerConfinement {
public:
    // Null without an X server or when the server refuses the grab (another client holds one).
    [[nodiscard]] static std::unique_ptr<PointerConfinement> Confine(const QRect& screenRect);

    ~PointerConfinement();
    PointerConfinement(const PointerConfinement&) = delete;
    PointerConfinement& operator=(const PointerConfinement&) = delete;

    [[nodiscard]] QRect Rectangle() const { return rectangle_; }

private:
    PointerConfinement(xcb_connection_t* connection, std::uint32_t window, const QRect& rectangle);

    xcb_connection_t* connection_;
    std::uint32_t window_;
    QRect rectangle_;
};

} // namespace platform::x11
