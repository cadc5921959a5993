#include "shortcuts/Resources.h"

#include <QHash>
#include <QPixmap>

namespace shortcuts {

const QImage& Resources::Image(const QString& key) {
    static QHash<QString, QImage> cache;
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, QImage(QStringLiteral(":/shortcuts/%1.png").arg(key)));
    return *it;
}

QIcon Resources::StartupManager() {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(Image(QStringLiteral("StartupManager"))));
    icon.addPixmap(QPixmap::fromImage(StartupManager16()));
    return icon;
}

} // namespace shortcuts
