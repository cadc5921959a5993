#pragma once

#include "platform/forms/Keys.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <memory>

namespace magnifier {

// The magnifier's per-user settings; every key is the property's name, and a value never saved
// reads as its declared default. Only the exit entry of the menu writes them (Save).
class Settings {
public:
    // The one instance over the user's store; shared by every magnifier window of the process.
    static Settings& Default();
    // Over the INI file at the path; for tests.
    explicit Settings(const QString& iniPath);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    QString ColorMode() const;
    void SetColorMode(const QString& value);
    bool Detached() const;
    void SetDetached(bool value);
    QPoint Location() const;
    void SetLocation(QPoint value);
    int RefreshDelay() const;
    void SetRefreshDelay(int value);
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
    int Opacity() const;
    void SetOpacity(int value);

    // Writes every value; false with the reason when the store cannot be written.
    [[nodiscard]] bool Save(QString* error = nullptr);

private:
    Settings();
    struct Store;
    std::unique_ptr<Store> store_;
};

} // namespace magnifier
