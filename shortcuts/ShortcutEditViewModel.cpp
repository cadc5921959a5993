#include "shortcuts/ShortcutEditViewModel.h"

#include "shortcuts/ShortcutItem.h"

namespace shortcuts {

void ShortcutEditViewModel::SetItem(ShortcutItem* item) {
    if (!SetProperty(item_, item, QStringLiteral("Item")) || !item)
        return;
    SetName(item->Name());
    SetCommand(item->ShortcutString());
}

void ShortcutEditViewModel::SetSources(std::vector<Category*> sources) {
    if (sources == sources_)
        return;
    sources_ = std::move(sources);
    RaisePropertyChanged(QStringLiteral("Sources"));
}

void ShortcutEditViewModel::SetImage(const QIcon& image) {
    if (image.cacheKey() == image_.cacheKey())
        return;
    image_ = image;
    RaisePropertyChanged(QStringLiteral("Image"));
}

} // namespace shortcuts
