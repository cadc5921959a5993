#pragma once

#include "platform/forms/Keys.h"

#include <QString>

namespace shortcuts {

// One saved override of the user: kept by the manager's record table and in the shortcut file.
struct ShortcutRecord {
    bool Enabled = true;
    QString Id;
    // Absent: the default applies. Present, 0 included: replaces the default.
    platform::forms::OptionalKeys Shortcut;

    bool operator==(const ShortcutRecord&) const = default;
};

} // namespace shortcuts
