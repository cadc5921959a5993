#pragma once

#include <QByteArray>
#include <QIcon>
#include <QString>

namespace magnifier {

// The magnifier's embedded images and files, by resource key.
class Resources {
public:
    // "$this.Icon": the window's icon.
    static QIcon FormIcon();
    // "notifyMenu.Icon": the tray icon.
    static QIcon NotifyIcon();
    // "Magnifier.addin.xml": the add-in description the program carries, as its bytes.
    static QByteArray AddinDescription();
};

} // namespace magnifier
