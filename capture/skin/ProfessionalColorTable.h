/*
 * Declares a palette that is queried one colour at a time through virtual const functions, so code
 * holding a base reference gets a derived table's colour where one is overridden and the base
 * colour elsewhere. The class has no data members and so keeps no state between calls. A gradient
 * is spread over two or three functions; a derived class that overrides only one of them mixes its
 * own stop with base stops.
 */
#pragma once

#include <QColor>

namespace capture {

// The named colours from which tool strips, buttons, menus, grips and separators are painted.
// Every property is virtual so that a skin can give its own value to any of them; the values
// here are a neutral grey-blue look used where no skin overrides a colour.
class ProfessionalColorTable {
public:
    ProfessionalColorTable() = default;
    // Virtual so that a derived table can be deleted through a pointer to this class.
    virtual ~ProfessionalColorTable() = default;
    // Copying a derived table into an object of this type slices it: the copy answers with the
    // base colours.
    ProfessionalColorTable(const ProfessionalColorTable&) = default;
    ProfessionalColorTable& operator=(const ProfessionalColorTable&) = default;

    // An override must repeat the const; without it the function merely hides this one, and calls
    // through a base reference still return the base colour. Writing override makes the compiler
    // check this.
    virtual QColor ButtonCheckedGradientBegin() const;
    virtual QColor ButtonCheckedGradientEnd() const;
    virtual QColor ButtonCheckedGradientMiddle() const;
    virtual QColor ButtonCheckedHighlight() const;
    virtual QColor ButtonCheckedHighlightBorder() const;
    virtual QColor ButtonPressedBorder() const;
    virtual QColor ButtonPressedGradientBegin() const;
    virtual QColor ButtonPressedGradientEnd() const;
    virtual QColor ButtonPressedGradientMiddle() const;
    virtual QColor ButtonPressedHighlight() const;
    virtual QColor ButtonPressedHighlightBorder() const;
    virtual QColor ButtonSelectedBorder() const;
    virtual QColor ButtonSelectedGradientBegin() const;
    virtual QColor ButtonSelectedGradientEnd() const;
    virtual QColor ButtonSelectedGradientMiddle() const;
    virtual QColor ButtonSelectedHighlight() const;
    virtual QColor ButtonSelectedHighlightBorder() const;
    virtual QColor CheckBackground() const;
    virtual QColor CheckPressedBackground() const;
    virtual QColor CheckSelectedBackground() const;
    virtual QColor GripDark() const;
    virtual QColor GripLight() const;
    virtual QColor ImageMarginGradientBegin() const;
    virtual QColor ImageMarginGradientEnd() const;
    virtual QColor ImageMarginGradientMiddle() const;
    virtual QColor MenuBorder() const;
    virtual QColor MenuItemBorder() const;
    virtual QColor MenuItemPressedGradientBegin() const;
    virtual QColor MenuItemPressedGradientEnd() const;
    virtual QColor MenuItemPressedGradientMiddle() const;
    // A single flat colour, independent of the begin and end pair that follows, which has no
    // middle stop.
    virtual QColor MenuItemSelected() const;
    virtual QColor MenuItemSelectedGradientBegin() const;
    virtual QColor MenuItemSelectedGradientEnd() const;
    virtual QColor MenuStripGradientBegin() const;
    virtual QColor MenuStripGradientEnd() const;
    virtual QColor OverflowButtonGradientBegin() const;
    virtual QColor OverflowButtonGradientEnd() const;
    virtual QColor OverflowButtonGradientMiddle() const;
    virtual QColor RaftingContainerGradientBegin() const;
    virtual QColor RaftingContainerGradientEnd() const;
    virtual QColor SeparatorDark() const;
    virtual QColor SeparatorLight() const;
    virtual QColor StatusStripGradientBegin() const;
    virtual QColor StatusStripGradientEnd() const;
    virtual QColor ToolStripBorder() const;
    virtual QColor ToolStripContentPanelGradientBegin() const;
    virtual QColor ToolStripContentPanelGradientEnd() const;
    virtual QColor ToolStripDropDownBackground() const;
    virtual QColor ToolStripGradientBegin() const;
    virtual QColor ToolStripGradientEnd() const;
    virtual QColor ToolStripGradientMiddle() const;
    virtual QColor ToolStripPanelGradientBegin() const;
    virtual QColor ToolStripPanelGradientEnd() const;
};

} // namespace capture
