#pragma once

#include "capture/skin/ProfessionalColorTable.h"

namespace capture {

// The skin's light-blue and orange colours for 37 of the professional table's properties; every
// other property keeps the base value.
class SkinColorTable : public ProfessionalColorTable {
public:
    SkinColorTable() = default;

    QColor ToolStripDropDownBackground() const override;
    QColor ButtonPressedGradientBegin() const override;
    QColor ButtonPressedGradientEnd() const override;
    QColor ButtonPressedGradientMiddle() const override;
    QColor ButtonSelectedGradientBegin() const override;
    QColor ButtonSelectedGradientEnd() const override;
    QColor ButtonSelectedGradientMiddle() const override;
    QColor MenuItemSelectedGradientBegin() const override;
    QColor MenuItemSelectedGradientEnd() const override;
    QColor CheckBackground() const override;
    QColor GripDark() const override;
    QColor GripLight() const override;
    QColor ImageMarginGradientBegin() const override;
    QColor MenuBorder() const override;
    QColor OverflowButtonGradientBegin() const override;
    QColor OverflowButtonGradientEnd() const override;
    QColor OverflowButtonGradientMiddle() const override;
    QColor MenuStripGradientBegin() const override;
    QColor MenuStripGradientEnd() const override;
    QColor RaftingContainerGradientBegin() const override;
    QColor RaftingContainerGradientEnd() const override;
    QColor ToolStripContentPanelGradientEnd() const override;
    QColor ToolStripPanelGradientBegin() const override;
    QColor ToolStripPanelGradientEnd() const override;
    QColor SeparatorDark() const override;
    QColor SeparatorLight() const override;
    QColor StatusStripGradientBegin() const override;
    QColor StatusStripGradientEnd() const override;
    QColor ToolStripBorder() const override;
    QColor ToolStripContentPanelGradientBegin() const override;
    QColor ToolStripGradientBegin() const override;
    QColor MenuItemPressedGradientBegin() const override;
    QColor ToolStripGradientEnd() const override;
    QColor MenuItemPressedGradientEnd() const override;
    QColor ToolStripGradientMiddle() const override;
    QColor MenuItemPressedGradientMiddle() const override;
    QColor ButtonSelectedHighlightBorder() const override;

private:
    struct Colors;
    // Created once, on first use, and shared by every instance for the life of the process.
    static const Colors& Shared();
};

} // namespace capture
