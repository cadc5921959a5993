#pragma once

#include <QRect>
#include <array>
#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace platform::x11 {

// Keeps the pointer inside a screen rectangle for as long as the object lives, through four
// pointer barriers along its edges on the UI connection. A pointer grab with a confining window
// cannot serve here: while a button is held the toolkit's own implicit input grab is in place,
// and the server refuses a core grab over it. Barriers hold every relative pointing device (mice,
// touchpads); warps and absolute devices pass them. Destroying the object removes them.
class PointerConfinement {
public:
    // Null without an X server, without barrier support, or for an empty rectangle.
    [[nodiscard]] static std::unique_ptr<PointerConfinement> Confine(const QRect& screenRect);

    ~PointerConfinement();
    PointerConfinement(const PointerConfinement&) = delete;
    PointerConfinement& operator=(const PointerConfinement&) = delete;

    [[nodiscard]] QRect Rectangle() const { return rectangle_; }

    // The barriers do not stop every diagonal move that starts on one, nor warps and absolute
    // devices: a pointer found outside the rectangle is put back on its nearest point inside.
    // Returns where the pointer now is, as far as this confinement knows: the clamped point.
    QPoint BringBack(QPoint screenPoint) const;

private:
    PointerConfinement(xcb_connection_t* connection, const std::array<std::uint32_t, 4>& barriers,
                       const QRect& rectangle);

    xcb_connection_t* connection_;
    std::array<std::uint32_t, 4> barriers_;
    QRect rectangle_;
};

} // namespace platform::x11
