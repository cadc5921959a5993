#pragma once

#include "platform/mvvm/ItemAspect.h"

#include <QMetaType>

namespace shortcuts {

class ShortcutItem;

// A named text of an item: copied to the clipboard and used as the editor's column caption.
class ShortcutColumn : public platform::mvvm::ItemAspect<ShortcutItem> {};

} // namespace shortcuts

// A column travels as a copy entry's Tag, the parameter of the copy command.
Q_DECLARE_METATYPE(const shortcuts::ShortcutColumn*)
