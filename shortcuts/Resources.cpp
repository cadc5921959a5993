#include "shortcuts/Resources.h"

#include <QHash>

namespace shortcuts {

const QImage& Resources::Image(const QString& key) {
    static QHash<QString, QImage> cache;
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, QImage(QStringLiteral(":/shortcuts/%1.png").arg(key)));
    return *it;
}

} // namespace shortcuts
