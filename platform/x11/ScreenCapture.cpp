/*
 * Lists monitors from Qt and turns screen rectangles into images through a single pixel reader,
 * built on first use. A capture is clipped to the root window: a rectangle wholly inside is
 * grabbed directly, one that sticks out is copied into a black image. When a grabbed image gives
 * its segment back, a call is queued to the UI thread, where a timer later releases the kept
 * segment. The reader is tied to Qt's connection and is dropped with the application object.
 */
#include "platform/x11/ScreenCapture.h"

#include "platform/x11/RootPixelReader.h"
#include "platform/x11/X11Connection.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <memory>

namespace platform::x11 {

namespace {
std::optional<QList<Monitor>>& Override() {
    static std::optional<QList<Monitor>> monitors;
    return monitors;
}

// One reader for Qt's connection, so that its shared segment is reused from grab to grab.
std::unique_ptr<RootPixelReader>& ReaderSlot() {
    static std::unique_ptr<RootPixelReader> reader;
    return reader;
}

std::optional<std::chrono::milliseconds>& IdleReleaseOverride() {
    static std::optional<std::chrono::milliseconds> delay;
    return delay;
}

// On the UI thread, which owns the reader: (re)starts the wait after which the kept segment goes.
void RestartIdleRelease() {
    // The timer is a child of the application object and dies with it. The QPointer then reads
    // null, so a later application object gets a new timer.
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(qApp);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, qApp, [] {
            if (ReaderSlot())
                ReaderSlot()->ReleaseSpareSegment();
        });
    }
    // Starting a running timer begins the wait anew, so captures in quick succession keep pushing
    // the release back.
    timer->start(IdleReleaseOverride().value_or(ScreenCapture::kGrabBufferIdleRelease));
}

void DropReader() {
    // The application object is going away and with it Qt's connection: nothing to tell the server.
    if (ReaderSlot())
        ReaderSlot()->Abandon();
    ReaderSlot().reset();
}

RootPixelReader* Reader() {
    xcb_connection_t* connection = X11Connection::Ui();
    xcb_screen_t* screen = X11Connection::UiScreen();
    if (!connection || !screen)
        return nullptr;
    // A reference to the slot, not a copy: DropReader empties this same pointer, so the test after
    // it builds a reader for the new connection.
    std::unique_ptr<RootPixelReader>& reader = ReaderSlot();
    if (reader && reader->Connection() != connection)
        DropReader();
    if (!reader) {
        reader = std::make_unique<RootPixelReader>(connection, screen);
        QObject::connect(qApp, &QObject::destroyed, qApp, &DropReader);
        // A segment comes back on whatever thread let the last copy of its image go.
        reader->SetOnSegmentReturn([] {
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, &RestartIdleRelease, Qt::QueuedConnection);
        });
    }
    return reader.get();
}
} // namespace

QList<Monitor> ScreenCapture::Monitors() {
    if (Override())
        return *Override();
    QList<Monitor> result;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens())
        result.append({screen->geometry(), screen->availableGeometry(), screen == primary});
    return result;
}

QRect ScreenCapture::GetVirtualScreenBounds() {
    QRect bounds;
    for (const Monitor& m : Monitors())
        bounds = bounds.united(m.bounds);
    return bounds;
}

QImage ScreenCapture::CaptureRectangle(const QRect& rect) {
    if (rect.isEmpty())
        return {};
    RootPixelReader* reader = Reader();
    const QRect area = reader ? rect & reader->RootRect() : QRect();
    // Without a reader area is empty while rect is not, so this branch is never entered with a
    // null reader.
    if (area == rect) {
        QImage image = reader->Grab(area);
        if (!image.isNull())
            return image;
    }
    QImage image(rect.size(), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::black);
    // For a rect at (-100, 0) of 300x200 on a 1920x1080 root, area is (0, 0) 200x200 and lands at
    // (100, 0) in the image. A failed read may have written some rows already, hence the second
    // fill.
    if (area != rect && !area.isEmpty() && !reader->GrabInto(area, image, area.topLeft() - rect.topLeft()))
        image.fill(Qt::black);
    return image;
}

std::size_t ScreenCapture::KeptGrabBufferBytes() {
    return ReaderSlot() ? ReaderSlot()->SpareSegmentBytes() : 0;
}

void ScreenCapture::SetGrabBufferIdleReleaseForTesting(std::optional<std::chrono::milliseconds> delay) {
    IdleReleaseOverride() = delay;
}

void ScreenCapture::PrepareCapture(const QRect& rect) {
    if (RootPixelReader* reader = Reader())
        reader->Prepare(rect);
}

void ScreenCapture::SetMonitorsForTesting(std::optional<QList<Monitor>> monitors) {
    Override() = std::move(monitors);
}

} // namespace platform::x11
