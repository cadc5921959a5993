#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace shortcuts {

// Typed access to the shortcut library's embedded images, each decoded once.
class Resources {
public:
    // The image stored under the key; a null image for an unknown key.
    static const QImage& Image(const QString& key);
    static const QImage& MyComputer16() { return Image(QStringLiteral("MyComputer_16")); }
    static const QImage& Cross16() { return Image(QStringLiteral("Cross_16")); }
    static const QImage& Tick16() { return Image(QStringLiteral("Tick_16")); }
    static const QImage& StartupManager16() { return Image(QStringLiteral("StartupManager_16")); }
    static const QImage& Keyboard64() { return Image(QStringLiteral("Keyboard_64")); }
    // The window icon, from its 32- and 16-pixel drawings.
    static QIcon StartupManager();
};

} // namespace shortcuts
