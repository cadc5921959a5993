#pragma once

#include <QImage>
#include <QString>

namespace shortcuts {

// Typed access to the shortcut library's embedded images, each decoded once.
class Resources {
public:
    // The image stored under the key; a null image for an unknown key.
    static const QImage& Image(const QString& key);
    static const QImage& MyComputer16() { return Image(QStringLiteral("MyComputer_16")); }
};

} // namespace shortcuts
