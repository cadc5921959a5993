#pragma once

#include "platform/system/HotKeyManager.h"
#include "platform/x11/KeyRepeatFilter.h"
#include "platform/x11/KeyboardMap.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <vector>

struct xcb_connection_t;

namespace platform::x11 {

// System-wide hotkeys as passive key grabs on the root window of Qt's own connection. Each
// combination is grabbed for every keycode of its keysym under every Lock / NumLock / ScrollLock
// state, since X matches modifier masks exactly. Key presses are read in a native event filter and
// the action runs queued on the UI thread, never inside the filter.
class HotkeyService final : public QObject,
                            public system::HotKeyManager,
                            public QAbstractNativeEventFilter {
public:
    // Uses Qt's UI connection (X11Connection::Ui); refuses everything when there is none.
    explicit HotkeyService(QObject* parent = nullptr);
    ~HotkeyService() override;

    bool Enable(const QString& id, forms::Keys keys, Action action) override;
    void Unregister(const QString& id) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Registration {
        QString id;
        forms::Keys keys = 0;
        Action action;
        std::vector<KeyGrab> grabs; // held now; empty when a re-grab after a mapping change failed
    };

    void ReadKeyboard();
    // Grabs all of grabs or none: any refusal undoes the grabs made so far.
    [[nodiscard]] bool GrabAll(const std::vector<KeyGrab>& grabs);
    void UngrabAll(const std::vector<KeyGrab>& grabs);
    bool HeldByOther(const QString& id, forms::Keys keys, const std::vector<KeyGrab>& grabs) const;
    void QueueRegrab();
    void Regrab();

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint8_t xkbFirstEvent_ = 0;
    KeyboardMap map_;
    KeyRepeatFilter repeats_;
    std::vector<Registration> registrations_;
    bool regrabQueued_ = false;
};

} // namespace platform::x11
