#pragma once

#include "capture/CaptureShapes.h"
#include "capture/editor/WindowNode.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace capture {

// The region editor's capture of the window the user clicked (with CaptureWindowOnClick set).
// Other programs' windows are never hidden or moved for it.
class ClickedWindowCapture {
public:
    // What the editor froze when it opened.
    struct Frozen {
        const QImage& screenshot; // the desktop, at the overlay's client origin
        QPoint screenOrigin;      // screen point of the overlay's client origin
        QSize desktopSize;        // the overlay's client size
        CaptureShapes shape = CaptureShapes::Rectangle;
    };

    // The picture of the node's window:
    // - a window closed or hidden since the tree was built: its bounds from the screenshot, cut
    //   to the capture shape as a selection of them would be;
    // - a child window: grabbed from the screen once the editor has stepped aside;
    // - a top-level window: its own Composite pixmap where a compositor keeps one, else its
    //   visible bounds from the screenshot; in either case outside its shape made transparent.
    // Null when nothing could be taken; the editor is on screen again then.
    [[nodiscard]] static QImage CaptureWindowNode(const WindowNode& node, const Frozen& frozen,
                                                  QWidget* editor);

    // The top-level window's picture as above, without the validity checks.
    [[nodiscard]] static QImage CaptureTopLevelWindow(const WindowNode& node, const Frozen& frozen);

    // Clears everything of image outside the shape (relative to the image's top-left).
    [[nodiscard]] static QImage ApplyShape(QImage image, const QRegion& shape);
};

} // namespace capture
