#pragma once

class QWidget;

namespace platform::x11 {

// What the window manager draws around a window, beyond what Qt's window flags can ask for.
class WindowDecorations {
public:
    // A border and no title bar (the window manager decides whether the border resizes). Qt's
    // flags give a title bar or no frame at all; this
    // must be asked again whenever the flags change, since Qt writes its own hints then.
    // False without an X server or a native window.
    static bool SetBorderOnly(QWidget* window);
};

} // namespace platform::x11
