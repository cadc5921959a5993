#pragma once

#include "platform/forms/Keys.h"

#include <QString>
#include <functional>

namespace platform::system {

// The system-wide hotkey service. Each id holds at most one key combination; pressing it runs
// the id's action on the UI thread.
class HotKeyManager {
public:
    using Action = std::function<void()>;

    virtual ~HotKeyManager() = default;

    // Releases what the id held, then registers keys for it. False when the combination cannot
    // be had: no key, a key this keyboard lacks, held by another id or by another program.
    [[nodiscard]] virtual bool Enable(const QString& id, forms::Keys keys, Action action) = 0;
    // Releases whatever the id holds; harmless when it holds nothing.
    virtual void Unregister(const QString& id) = 0;

    // The process's service: the X11 one on an X display, else one that refuses every request.
    static HotKeyManager& Default();
};

} // namespace platform::system
