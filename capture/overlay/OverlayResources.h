#pragma once

#include <QString>

class QImage;

namespace capture {

class ScreenOverlayForm;

// What a full-desktop window needs before it may come on screen. Its first frame makes a
// shared backing store, which Qt's X connection receives as a file descriptor: with none to
// spare the kernel drops it and the window waits for ever, frozen over the whole desktop. So
// the overlay opens only while the process has descriptors to spare and a picture to show.
class OverlayResources {
public:
    // Free descriptors an overlay needs for its window and the dialogs it may open.
    static constexpr int kSpareDescriptors = 16;
    // Below this not even a message box can be shown; the reason goes to the log only.
    static constexpr int kMessageDescriptors = 4;

    // Why an overlay showing screenshot cannot open now; empty when it can.
    [[nodiscard]] static QString Shortage(const QImage& screenshot);
    // True when the overlay may be shown. Otherwise it stays off screen, the user is told why,
    // and it closes with Cancel from the event loop, so that a modal run just starting ends.
    [[nodiscard]] static bool AdmitShow(ScreenOverlayForm& overlay);
    // Free descriptors, counted up to wanted by taking and giving them back.
    static int SpareDescriptors(int wanted);
};

} // namespace capture
