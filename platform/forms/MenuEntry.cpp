#include "platform/forms/MenuEntry.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

namespace platform::forms {

namespace {
constexpr char ShortcutKeysProperty[] = "ShortcutKeys";

QString StrippedCaption(QString caption) {
    // What QAction's tool-tip fallback makes of the caption: mnemonics and the ellipsis removed.
    caption.remove(QLatin1String("..."));
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption.at(i) == QLatin1Char('&'))
            caption.remove(i, 1);
    return caption.trimmed();
}
} // namespace

QString MenuEntry::Text(const QAction* entry) {
    const QString text = entry->text();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? text : text.left(tab);
}

void MenuEntry::SetShortcutKeyDisplayString(QAction* entry, const QString& keysText) {
    const QString caption = Text(entry);
    const QString text = keysText.isEmpty() ? caption : caption + QLatin1Char('\t') + keysText;
    if (entry->text() != text)
        entry->setText(text);
}

QString MenuEntry::ShortcutKeyDisplayString(const QAction* entry) {
    const QString text = entry->text();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : text.mid(tab + 1);
}

Keys MenuEntry::ShortcutKeys(const QAction* entry) {
    return entry->property(ShortcutKeysProperty).value<Keys>();
}

void MenuEntry::SetShortcutKeys(QAction* entry, Keys keys) {
    entry->setProperty(ShortcutKeysProperty, QVariant::fromValue(keys));
}

QString MenuEntry::ToolTipText(const QAction* entry) {
    const QString tip = entry->toolTip();
    return tip == StrippedCaption(entry->text()) ? QString() : tip;
}

QAction* MenuEntry::OwnerItem(const QAction* entry) {
    for (QObject* holder : entry->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(holder);
        if (!menu)
            continue;
        QAction* owner = menu->menuAction();
        // A top-level menu's own action sits in no other menu.
        for (QObject* outer : owner->associatedObjects())
            if (qobject_cast<QMenu*>(outer))
                return owner;
        return nullptr;
    }
    return nullptr;
}

} // namespace platform::forms
