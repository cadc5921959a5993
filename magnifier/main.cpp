// The magnifier as a program of its own: its window is the main window, and the program ends
// when that window closes.
#include "magnifier/MagnifierForm.h"
#include "platform/app/ScreenPixels.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // The magnifier reads the screen from the X server; XWayland windows are not the desktop.
    if (!std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "magnifier needs an X11 session (DISPLAY set, not Wayland).\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    platform::app::UseScreenPixels();
    QApplication app(argc, argv);
    // Hiding the window through its menu must not end the program; closing it does.
    QApplication::setQuitOnLastWindowClosed(false);
    auto* form = new magnifier::MagnifierForm; // deletes itself when closed
    QObject::connect(form, &QObject::destroyed, &app, &QCoreApplication::quit);
    form->show();
    return app.exec();
}
