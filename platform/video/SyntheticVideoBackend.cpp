/*
 * Lists, opens and draws the synthetic cameras. Open passes the options and the shared counters to
 * each capture, whose reads call Frame with a running number; FrameNumber recovers that number
 * from the picture.
 */
#include "platform/video/SyntheticVideoBackend.h"

#include "platform/video/SyntheticCapture.h"

#include <QImage>
#include <QObject>
#include <QPainter>

namespace platform::video {

SyntheticVideoBackend::SyntheticVideoBackend(Options options) : options_(std::move(options)) {}

std::vector<VideoDeviceInfo> SyntheticVideoBackend::Enumerate() {
    std::vector<VideoDeviceInfo> devices;
    for (int i = 0; i < options_.names.size(); ++i)
        devices.push_back({QStringLiteral("synthetic:%1").arg(i), options_.names[i]});
    return devices;
}

std::unique_ptr<Capture> SyntheticVideoBackend::Open(const VideoDeviceInfo& device, QString* error) {
    if (options_.failOpen) {
        *error = QObject::tr("The camera could not be opened (Device or resource busy).");
        return nullptr;
    }
    counters_->lastDevice = options_.names.indexOf(device.name);
    return std::make_unique<SyntheticCapture>(options_, counters_);
}

QImage SyntheticVideoBackend::Frame(int number, QSize size) {
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(QColor((number * 7) & 0xff, (number * 13) & 0xff, 0x60));
    {
        QPainter painter(&frame);
        const int bar = 16;
        // The max keeps a zero width from dividing by zero.
        const int x = (number * 4) % std::max(1, size.width());
        painter.fillRect(QRect(x, 0, bar, size.height()), Qt::white);
    }
    // Written after the bar, which would otherwise cover it: at width 320, frame 80 puts the bar
    // back at x = 0. The low byte goes into red, so frame 300 is stored as red 44, green 1, blue
    // 0.
    frame.setPixel(0, 0, qRgb(number & 0xff, (number >> 8) & 0xff, (number >> 16) & 0xff));
    // A marker beside the number tells a synthetic frame from any other picture.
    frame.setPixel(1, 0, qRgb(0x12, 0x34, 0x56));
    return frame;
}

int SyntheticVideoBackend::FrameNumber(const QImage& frame) {
    // The size is tested first, so neither pixel is read outside the picture.
    if (frame.width() < 2 || frame.height() < 1 || frame.pixel(1, 0) != qRgb(0x12, 0x34, 0x56))
        return -1;
    const QRgb n = frame.pixel(0, 0);
    return qRed(n) | (qGreen(n) << 8) | (qBlue(n) << 16);
}

} // namespace platform::video
