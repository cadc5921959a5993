#pragma once

#include "platform/forms/Keys.h"

#include <QString>

class QAction;

namespace platform::forms {

// Menu entries are QActions. The key combination beside an entry is part of its text after a tab
// (QMenu draws it right-aligned); it is never a live QShortcut, since the hotkey service does the
// work system-wide.
class MenuEntry {
public:
    // The caption: the text before the tab.
    static QString Text(const QAction* entry);
    // Shows keysText after the caption; an empty text shows the caption alone.
    static void SetShortcutKeyDisplayString(QAction* entry, const QString& keysText);
    static QString ShortcutKeyDisplayString(const QAction* entry);

    // The combination an entry declares for itself (a plain property, not a Qt shortcut).
    static Keys ShortcutKeys(const QAction* entry);
    static void SetShortcutKeys(QAction* entry, Keys keys);

    // The entry's own tool tip; empty when none was set (Qt falls back to the caption).
    static QString ToolTipText(const QAction* entry);

    // The entry whose submenu holds this entry; null for an entry of a top-level menu.
    static QAction* OwnerItem(const QAction* entry);
};

} // namespace platform::forms
