#pragma once

#include "magnifier/ApplicationSettingsBase.h"
#include "platform/forms/Keys.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

namespace magnifier {

// The magnifier's per-user settings (~/.config/quorvel/magnifier.ini). Keys are the properties'
// names; a value never saved reads as its declared default. Only the menu's exit entry saves.
class Settings final : public ApplicationSettingsBase {
public:
    // The one instance of the process, shared by every magnifier window in it. Never destroyed.
    static Settings& Default();
    // Over the INI file at the path; for tests.
    explicit Settings(const QString& iniPath);

    // The keys in their declared order.
    static QStringList KeyNames();

    QString ColorMode() const;
    void SetColorMode(const QString& value);
    bool Detached() const;
    void SetDetached(bool value);
    QPoint Location() const;
    void SetLocation(QPoint value);
    qint32 RefreshDelay() const;
    void SetRefreshDelay(qint32 value);
    QSize Size() const;
    void SetSize(QSize value);
    float Zoom() const;
    void SetZoom(float value);
    bool LockedCursor() const;
    void SetLockedCursor(bool value);
    QString SizeMode() const;
    void SetSizeMode(const QString& value);
    // Declared in the store's key set; nothing reads or writes them.
    bool HKCtrl() const;
    bool HKAlt() const;
    bool HKShift() const;
    bool HKWin() const;
    platform::forms::Keys HKKey() const;
    // 0 fully transparent, 1 opaque, 2 to 100 that percentage.
    qint32 Opacity() const;
    void SetOpacity(qint32 value);

private:
    Settings() = default;
};

} // namespace magnifier
