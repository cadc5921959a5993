/*
 * Chooses where a clicked window's picture comes from: the frozen screenshot, the window's own
 * pixmap or the live screen. Window bounds are in screen coordinates while the screenshot starts
 * at the overlay's origin, so rectangles are converted before pixels are copied. Only the live
 * grab needs the editor hidden, and the editor returns only if no picture results.
 */
#include "capture/editor/ClickedWindowCapture.h"

#include "capture/editor/ResultRenderer.h"
#include "capture/editor/WindowTree.h"
#include "capture/grabbing/ScreenGrabber.h"
#include "capture/shapes/ShapeHistory.h"
#include "platform/x11/NativeWindows.h"
#include "platform/x11/WindowManager.h"
#include "platform/x11/WindowVisibility.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace capture {

namespace {
using platform::x11::NativeWindows;

QRect ClientRect(const ClickedWindowCapture::Frozen& frozen) {
    return QRect(QPoint(0, 0), frozen.desktopSize);
}

QImage FromScreenshot(const WindowNode& node, const ClickedWindowCapture::Frozen& frozen) {
    const QRect selection =
        WindowTree::ScreenToOverlay(node.Bounds(), frozen.screenOrigin, ClientRect(frozen));
    // An empty history keeps shapes drawn in the editor out of the picture.
    const ShapeHistory noShapes;
    return ResultRenderer::RenderResult(frozen.screenshot, frozen.desktopSize, selection, frozen.shape,
                                        noShapes);
}
} // namespace

QImage ClickedWindowCapture::ApplyShape(QImage image, const QRegion& shape) {
    if (image.isNull())
        return image;
    // Cleared pixels need an alpha channel to become transparent.
    image = image.convertToFormat(QImage::Format_ARGB32);
    QPainter g(&image);
    // Under the default mode, filling with a transparent colour would change nothing.
    g.setCompositionMode(QPainter::CompositionMode_Clear);
    g.setClipRegion(QRegion(image.rect()) - shape);
    g.fillRect(image.rect(), Qt::transparent);
    return image;
}

QImage ClickedWindowCapture::CaptureTopLevelWindow(const WindowNode& node, const Frozen& frozen) {
    const std::uint32_t handle = node.Window().Handle;
    const QRect visible = node.VisibleBounds();
    const QRect window = NativeWindows::WindowRect(handle).value_or(node.Bounds());
    QImage grab;
    QRect grabRect;
    const QImage own = NativeWindows::CompositePixmap(handle);
    if (!own.isNull()) {
        // The window's own pixels, nothing in front of it; a maximised window cut to its monitor.
        grabRect = visible & window;
        // A window at (-8, -8) whose visible part starts at (0, 0) is copied from (8, 8) of its
        // pixmap.
        grab = own.copy(grabRect.translated(-window.topLeft()));
    } else {
        // The desktop as it was frozen: what lay in front of the window then is in the picture.
        const QRect client = WindowTree::ScreenToOverlay(visible, frozen.screenOrigin, ClientRect(frozen));
        // QImage::copy takes a null rectangle to mean the whole image, so an empty area has to end
        // here.
        if (client.isEmpty())
            return {};
        // Back to screen coordinates, as in the other branch, because the shape's offset below is
        // measured from it.
        grabRect = client.translated(frozen.screenOrigin);
        grab = frozen.screenshot.copy(client).convertToFormat(QImage::Format_ARGB32);
    }
    // The region counts from the window's corner, the picture from grabRect's: with the window at
    // x -8 and the picture at x 0, the shape moves by -8. An empty region is skipped, since it
    // would clear the whole picture.
    if (const std::optional<QRegion> shape = NativeWindows::ShapeRegion(handle); shape && !shape->isEmpty())
        grab = ApplyShape(grab, shape->translated(window.topLeft() - grabRect.topLeft()));
    return grab;
}

QImage ClickedWindowCapture::CaptureWindowNode(const WindowNode& node, const Frozen& frozen,
                                               QWidget* editor) {
    const std::uint32_t handle = node.Window().Handle;
    if (!platform::x11::WindowManager::IsValid(handle) || !NativeWindows::IsViewable(handle))
        return FromScreenshot(node, frozen);
    // Neither source of a top-level picture is the live screen, so the editor can stay up.
    if (!node.Parent())
        return CaptureTopLevelWindow(node, frozen);

    // The child is taken from the screen as it shows now, so the editor's own window, which
    // covers the whole desktop, steps aside first.
    const bool hide = editor && editor->isVisible();
    if (hide) {
        editor->hide();
        // Hiding only asks the window system; a grab made at once could still show the editor.
        platform::x11::WindowVisibility::WaitUntilOffScreen(editor);
    }
    QImage grab = ScreenGrabber::CaptureWindowImage(handle);
    if (grab.isNull())
        grab = FromScreenshot(node, frozen); // gone meanwhile
    // After a successful grab the editor stays hidden, and one that was not visible beforehand is
    // never shown.
    if (grab.isNull() && hide)
        editor->show();
    return grab;
}

} // namespace capture
