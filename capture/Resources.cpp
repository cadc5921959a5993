#include "capture/Resources.h"

#include <QFile>
#include <QHash>

namespace capture {

const QImage& Resources::Image(const QString& key) {
    static QHash<QString, QImage> cache;
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, QImage(QStringLiteral(":/capture/%1.png").arg(key)));
    return *it;
}

const QByteArray& Resources::camera() {
    static const QByteArray bytes = [] {
        QFile file(QStringLiteral(":/capture/camera.wav"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return bytes;
}

const QImage& Resources::Zoom() {
    return Image(QStringLiteral("Zoom"));
}

QString Resources::ToolTipStartProtractor() {
    return QStringLiteral("Click mouse left button to start, Right Click to exit.");
}

} // namespace capture
