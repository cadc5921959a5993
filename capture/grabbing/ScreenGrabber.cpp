/*
 * Takes pictures of windows, monitors and window icons, and turns images into bytes and back. The
 * all-screens path asks for the monitor list, computes the rectangle around it, then grabs each
 * monitor and pastes it at its place. The functions ending in Png chain a grab or icon lookup with
 * ToPngBytes, so a null image comes out of them as an empty array. Encoding and decoding each go
 * through one helper that logs a failure and returns an empty result.
 */
#include "capture/grabbing/ScreenGrabber.h"

#include "platform/drawing/PngWriter.h"
#include "platform/x11/NativeWindows.h"
#include "platform/x11/WindowIcons.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtDebug>

namespace capture {

namespace {
using platform::x11::Monitor;
using platform::x11::ScreenCapture;

// The sizes the desktop shows a window's icon at: in a switcher, and in a title bar.
constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;

// Png goes through PngWriter, any other format through Qt's writer. A failed write returns an
// empty array, not the bytes written up to then.
QByteArray Encode(const QImage& image, const char* format) {
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (qstrcmp(format, "png") == 0) {
        if (const platform::Status written = platform::drawing::PngWriter::Write(image, buffer); !written) {
            qWarning("Writing a png image failed: %s", qPrintable(written.message()));
            return {};
        }
        return bytes;
    }
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        qWarning("Writing a %s image failed: %s", format, qPrintable(writer.errorString()));
        return {};
    }
    return bytes;
}

// A null format lets the reader work out the type from the content. Whatever the file stores, the
// result is ARGB32.
QImage Decode(const QByteArray& bytes, const char* format) {
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    // The data has to be set before open, because QBuffer ignores setData while it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    QImage image = reader.read();
    if (image.isNull()) {
        qWarning("Reading an image from %lld bytes failed: %s", static_cast<long long>(bytes.size()),
                 qPrintable(reader.errorString()));
        return {};
    }
    // A copy of its own, independent of the reader's buffer.
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage WindowIcon(std::int32_t hWnd, int size) {
    // The conversion keeps all 32 bits, so an id above 2147483647 that arrives as a negative
    // number still names the same window.
    return platform::x11::WindowIcons::Icon(std::uint32_t(hWnd), size);
}
} // namespace

QImage ScreenGrabber::CaptureWindowImage(Win32::HWND hWnd) {
    return platform::x11::NativeWindows::GrabWindow(hWnd);
}

QImage ScreenGrabber::CapturePrimaryScreen() {
    const QList<Monitor> monitors = ScreenCapture::Monitors();
    if (monitors.isEmpty())
        return {};
    const auto primary =
        std::find_if(monitors.begin(), monitors.end(), [](const Monitor& m) { return m.primary; });
    // When no monitor is marked primary the first one stands in; the list is known not to be empty
    // here.
    const QRect bounds = (primary != monitors.end() ? *primary : monitors.front()).bounds;
    return ScreenCapture::CaptureRectangle(bounds).convertToFormat(QImage::Format_ARGB32);
}

QImage ScreenGrabber::CaptureAllScreens() {
    return ComposeScreens(ScreenCapture::Monitors(), &ScreenCapture::CaptureRectangle,
                          QColor::fromRgb(kDesktopColor));
}

QRect ScreenGrabber::GetVirtualScreenBounds() {
    return UnionWithOrigin(ScreenCapture::Monitors());
}

QRect ScreenGrabber::UnionWithOrigin(const QList<Monitor>& monitors) {
    // Starting from zero is what brings the origin in. Monitors at (-1920, 0) of 1920 x 1080 and
    // at (0, 0) of 1280 x 1024 give (-1920, 0) with 3200 x 1080; a lone 800 x 600 monitor at (100,
    // 0) gives a width of 900. No monitors give an empty rectangle.
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const Monitor& m : monitors) {
        if (m.bounds.isEmpty())
            continue;
        left = std::min(left, m.bounds.left());
        top = std::min(top, m.bounds.top());
        // Left plus width is the exclusive edge; QRect::right() would be one less and lose a
        // column.
        right = std::max(right, m.bounds.left() + m.bounds.width());
        bottom = std::max(bottom, m.bounds.top() + m.bounds.height());
    }
    return QRect(left, top, right - left, bottom - top);
}

QImage ScreenGrabber::ComposeScreens(const QList<Monitor>& monitors, const Grab& grab,
                                     const QColor& desktop) {
    const QRect all = UnionWithOrigin(monitors);
    if (all.isEmpty())
        return {};
    QImage image(all.size(), QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    image.fill(desktop);
    QPainter g(&image);
    g.setCompositionMode(QPainter::CompositionMode_Source);
    for (const Monitor& m : monitors) {
        if (m.bounds.isEmpty())
            continue;
        const QImage shot = grab(m.bounds);
        // A failed grab is a null image of size 0 x 0, so this catches it as well. That monitor's
        // area keeps the desktop colour and the others are still drawn.
        if (shot.size() != m.bounds.size()) {
            qWarning("The monitor at %d,%d (%dx%d) could not be copied", m.bounds.x(), m.bounds.y(),
                     m.bounds.width(), m.bounds.height());
            continue;
        }
        // Screen coordinates can be negative, image coordinates cannot: with the union starting at
        // (-1920, 0), the monitor at (0, 0) is drawn at (1920, 0).
        g.drawImage(m.bounds.topLeft() - all.topLeft(), shot);
    }
    return image;
}

QImage ScreenGrabber::GetWindowLargeIcon(std::int32_t hWnd) {
    return WindowIcon(hWnd, kLargeIcon);
}

QImage ScreenGrabber::GetWindowSmallIcon(std::int32_t hWnd) {
    return WindowIcon(hWnd, kSmallIcon);
}

QByteArray ScreenGrabber::ToPngBytes(const QImage& image) {
    return Encode(image, "png");
}

QByteArray ScreenGrabber::IconToBytes(const QImage& icon) {
    return Encode(icon, "ico");
}

QImage ScreenGrabber::BytesToIcon(const QByteArray& bytes) {
    return Decode(bytes, "ico");
}

QImage ScreenGrabber::BytesToBitmap(const QByteArray& bytes) {
    return Decode(bytes, nullptr);
}

QByteArray ScreenGrabber::CaptureWindowPng(std::int32_t hWnd) {
    return ToPngBytes(CaptureWindowImage(Win32::HWND(hWnd)));
}

QByteArray ScreenGrabber::CaptureAllScreensPng() {
    return ToPngBytes(CaptureAllScreens());
}

QByteArray ScreenGrabber::GetWindowLargeIconPng(std::int32_t hWnd) {
    return ToPngBytes(GetWindowLargeIcon(hWnd));
}

QByteArray ScreenGrabber::GetWindowSmallIconPng(std::int32_t hWnd) {
    return ToPngBytes(GetWindowSmallIcon(hWnd));
}

} // namespace capture
