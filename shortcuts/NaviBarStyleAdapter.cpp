#include "shortcuts/NaviBarStyleAdapter.h"

#include "platform/forms/NaviBarSplitter.h"
#include "platform/forms/RibbonThemeManager.h"

namespace shortcuts {

using platform::forms::NaviLayoutStyle;

NaviBarStyleAdapter::NaviBarStyleAdapter(platform::forms::NaviBar* bar,
                                         platform::forms::NaviBarSplitter* splitter)
    : ControlStyleable(bar), borderPanel(splitter) {}

NaviLayoutStyle NaviBarStyleAdapter::GetLayoutStyle(platform::forms::RibbonStyle style) {
    switch (int(style)) {
    case 0:
        return NaviLayoutStyle(4);
    case 1:
        return NaviLayoutStyle(6);
    case 2:
    case 3:
    case 4:
        return NaviLayoutStyle(7);
    case 5:
    case 6:
    case 7:
        return NaviLayoutStyle(9);
    case 8:
    case 9:
    case 10:
        return NaviLayoutStyle(7);
    case 11:
    case 12:
    case 13:
        return NaviLayoutStyle(8);
    default:
        return NaviLayoutStyle(7);
    }
}

void NaviBarStyleAdapter::ApplyStyle() {
    ControlStyleable::ApplyStyle();
    platform::forms::NaviBar* bar = Target();
    if (!bar)
        return;
    bar->SetLayoutStyle(GetLayoutStyle(platform::forms::RibbonThemeManager::CurrentStyle()));
    if (borderPanel)
        borderPanel->SetBackColor(bar->BackColor());
}

} // namespace shortcuts
