#pragma once

#include "platform/forms/ControlStyleable.h"
#include "platform/forms/NaviBar.h"
#include "platform/forms/RibbonColorTable.h"

#include <QPointer>

namespace platform::forms {
class NaviBarSplitter;
}

namespace shortcuts {

// Gives a navigation bar the layout style of the ribbon scheme in force, and its splitter the
// bar's back colour.
class NaviBarStyleAdapter : public platform::forms::ControlStyleable<platform::forms::NaviBar> {
public:
    NaviBarStyleAdapter(platform::forms::NaviBar* bar, platform::forms::NaviBarSplitter* splitter);

    static platform::forms::NaviLayoutStyle GetLayoutStyle(platform::forms::RibbonStyle style);

protected:
    void ApplyStyle() override;

private:
    QPointer<platform::forms::NaviBarSplitter> borderPanel;
};

} // namespace shortcuts
