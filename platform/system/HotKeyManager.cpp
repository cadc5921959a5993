#include "platform/system/HotKeyManager.h"

#include "platform/x11/HotkeyService.h"
#include "platform/x11/X11Connection.h"

namespace platform::system {

namespace {

// Without an X display there is nothing to grab on; every registration is refused so that the
// user learns of it instead of pressing keys that do nothing.
class NoHotKeys final : public HotKeyManager {
public:
    bool Enable(const QString&, forms::Keys, Action) override { return false; }
    void Unregister(const QString&) override {}
};

} // namespace

HotKeyManager& HotKeyManager::Default() {
    // Deliberately never destroyed: grabs need no release at exit and the X connection may
    // already be gone by then.
    static HotKeyManager* service = x11::X11Connection::Available()
                                        ? static_cast<HotKeyManager*>(new x11::HotkeyService())
                                        : static_cast<HotKeyManager*>(new NoHotKeys());
    return *service;
}

} // namespace platform::system
