#pragma once

#include <QColor>

namespace platform::forms {

// The process's ribbon colour schemes. Values 0 to 13 are valid; schemes without a table of their
// own use the default one.
enum class RibbonStyle : int {
    Default = 0,
    LightBlue = 11,
};

inline constexpr int kRibbonStyleCount = 14;

struct RibbonBorderSet {
    QColor Border;      // outer frame of the ribbon, panels and strips
    QColor InnerBorder; // light line inside the frame
};

// The colours a scheme paints with.
struct RibbonColorTable {
    QColor FormBackground;
    RibbonBorderSet BorderSet;
    QColor Text;
    QColor TabRowBackground;
    QColor TabActiveBackground;
    QColor TabHoverBackground;
    QColor PanelBackgroundTop;
    QColor PanelBackgroundBottom;
    QColor PanelCaptionText;
    QColor ButtonHoverBackground;
    QColor ButtonHoverBorder;
    QColor ButtonPressedBackground;
    QColor StatusStripBackground;
    QColor HeaderBackground; // dialog header
    QColor ContentBackground;

    static RibbonColorTable ForStyle(RibbonStyle style);
};

} // namespace platform::forms
