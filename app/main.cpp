#include "platform/app/ScreenPixels.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // Grabs, hotkeys and the window tree need the X server itself; XWayland windows are not enough.
    if (!std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "quorvel needs an X11 session (DISPLAY set, not Wayland).\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    platform::app::UseScreenPixels();
    QApplication app(argc, argv);
    std::fprintf(stderr, "quorvel: the tray program is not built yet.\n");
    return 0;
}
