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

    // Keeps the window off taskbars and pagers (_NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER),
    // which a tool window's type alone does not. A mapped window asks the window manager; an
    // unmapped one carries the states in its property, which Qt merges its own into when it maps
    // the window. Window managers drop the states of a window withdrawn: ask at every show.
    // False without an X server or a native window.
    static bool SkipTaskbarAndPager(QWidget* window);
};

} // namespace platform::x11
