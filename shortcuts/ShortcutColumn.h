#pragma once

#include "platform/mvvm/ItemAspect.h"

namespace shortcuts {

class ShortcutItem;

// A named text of an item: copied to the clipboard and used as the editor's column caption.
class ShortcutColumn : public platform::mvvm::ItemAspect<ShortcutItem> {};

} // namespace shortcuts
