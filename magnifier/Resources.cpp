/*
 * Loads the icon and the add-in description from Qt's resource system; window and tray share one
 * image.
 */
#include "magnifier/Resources.h"

#include <QFile>

namespace magnifier {

namespace {
QIcon Icon() {
    return QIcon(QStringLiteral(":/magnifier/Magnifier.png"));
}
} // namespace

QIcon Resources::FormIcon() {
    return Icon();
}

QIcon Resources::NotifyIcon() {
    return Icon();
}

QByteArray Resources::AddinDescription() {
    QFile file(QStringLiteral(":/magnifier/Magnifier.addin.xml"));
    // A resource that cannot be opened looks the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace magnifier
