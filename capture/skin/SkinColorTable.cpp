/*
 * Serves the skin's colours from one immutable set that is built on first request and shared by
 * all tables. Each function copies a single field out by value. Several functions read the same
 * field, which keeps those surfaces matching when the field is edited, but also means that one
 * edit can recolour more than its name suggests.
 */
#include "capture/skin/SkinColorTable.h"

namespace capture {

// Holds one default value per distinct colour role. A new field has no effect until one of the
// functions below returns it.
struct SkinColorTable::Colors {
    QColor dropDownBackground{250, 250, 250};
    QColor buttonPressedBegin{248, 181, 106};
    QColor buttonPressedEnd{255, 208, 134};
    // The darkest of the three pressed stops: green goes 181, 140, 208 from begin through middle
    // to end, so the fill dips in the middle instead of running evenly.
    QColor buttonPressedMiddle{251, 140, 60};
    QColor buttonSelectedBegin{255, 255, 222};
    QColor buttonSelectedEnd{255, 203, 136};
    QColor buttonSelectedMiddle{255, 225, 172};
    QColor menuItemSelectedBegin{255, 213, 103};
    QColor menuItemSelectedEnd{255, 228, 145};
    QColor checkBackground{234, 242, 250};
    QColor gripDark{111, 157, 217};
    QColor gripLight{255, 255, 255};
    QColor imageMarginBegin{241, 241, 241};
    QColor menuBorder{134, 134, 134};
    QColor overflowButtonBegin{167, 204, 251};
    QColor overflowButtonEnd{101, 147, 207};
    // Equal to the begin stop, so the colour stays constant up to the middle and changes only
    // between middle and end.
    QColor overflowButtonMiddle{167, 204, 251};
    // Read by seven functions: both ends of the menu strip, rafting container and tool strip panel
    // gradients, and the end of the content panel gradient.
    QColor panelBackground{191, 219, 255};
    QColor separatorDark{154, 198, 255};
    QColor separatorLight{255, 255, 255};
    QColor statusStripBegin{215, 229, 247};
    QColor statusStripEnd{172, 201, 238};
    // Same value as gripDark but a separate field, so border and grip can be changed
    // independently.
    QColor toolStripBorder{111, 157, 217};
    // Slightly darker than panelBackground, in which the content panel gradient ends.
    QColor contentPanelBegin{164, 195, 235};
    QColor toolStripGradientBegin{227, 239, 255};
    QColor toolStripGradientEnd{152, 186, 230};
    QColor toolStripGradientMiddle{222, 236, 255};
    QColor buttonSelectedHighlightBorder{121, 153, 194};
};

const SkinColorTable::Colors& SkinColorTable::Shared() {
    // Initialised once, on the first call, and thread-safe by the language rules. The set is const
    // afterwards, so the returned reference can be read freely until static objects are destroyed
    // at exit.
    static const Colors colors;
    return colors;
}

QColor SkinColorTable::ToolStripDropDownBackground() const { return Shared().dropDownBackground; }
QColor SkinColorTable::ButtonPressedGradientBegin() const { return Shared().buttonPressedBegin; }
QColor SkinColorTable::ButtonPressedGradientEnd() const { return Shared().buttonPressedEnd; }
QColor SkinColorTable::ButtonPressedGradientMiddle() const { return Shared().buttonPressedMiddle; }
QColor SkinColorTable::ButtonSelectedGradientBegin() const { return Shared().buttonSelectedBegin; }
QColor SkinColorTable::ButtonSelectedGradientEnd() const { return Shared().buttonSelectedEnd; }
QColor SkinColorTable::ButtonSelectedGradientMiddle() const { return Shared().buttonSelectedMiddle; }
QColor SkinColorTable::MenuItemSelectedGradientBegin() const { return Shared().menuItemSelectedBegin; }
QColor SkinColorTable::MenuItemSelectedGradientEnd() const { return Shared().menuItemSelectedEnd; }
QColor SkinColorTable::CheckBackground() const { return Shared().checkBackground; }
QColor SkinColorTable::GripDark() const { return Shared().gripDark; }
QColor SkinColorTable::GripLight() const { return Shared().gripLight; }
QColor SkinColorTable::ImageMarginGradientBegin() const { return Shared().imageMarginBegin; }
QColor SkinColorTable::MenuBorder() const { return Shared().menuBorder; }
QColor SkinColorTable::OverflowButtonGradientBegin() const { return Shared().overflowButtonBegin; }
QColor SkinColorTable::OverflowButtonGradientEnd() const { return Shared().overflowButtonEnd; }
QColor SkinColorTable::OverflowButtonGradientMiddle() const { return Shared().overflowButtonMiddle; }
// Begin and end return the same field here, so a gradient painted between them comes out as a
// solid fill. To get a visible gradient, give one end a field of its own.
QColor SkinColorTable::MenuStripGradientBegin() const { return Shared().panelBackground; }
QColor SkinColorTable::MenuStripGradientEnd() const { return Shared().panelBackground; }
QColor SkinColorTable::RaftingContainerGradientBegin() const { return Shared().panelBackground; }
QColor SkinColorTable::RaftingContainerGradientEnd() const { return Shared().panelBackground; }
QColor SkinColorTable::ToolStripContentPanelGradientEnd() const { return Shared().panelBackground; }
QColor SkinColorTable::ToolStripPanelGradientBegin() const { return Shared().panelBackground; }
QColor SkinColorTable::ToolStripPanelGradientEnd() const { return Shared().panelBackground; }
QColor SkinColorTable::SeparatorDark() const { return Shared().separatorDark; }
QColor SkinColorTable::SeparatorLight() const { return Shared().separatorLight; }
QColor SkinColorTable::StatusStripGradientBegin() const { return Shared().statusStripBegin; }
QColor SkinColorTable::StatusStripGradientEnd() const { return Shared().statusStripEnd; }
QColor SkinColorTable::ToolStripBorder() const { return Shared().toolStripBorder; }
QColor SkinColorTable::ToolStripContentPanelGradientBegin() const { return Shared().contentPanelBegin; }
QColor SkinColorTable::ToolStripGradientBegin() const { return Shared().toolStripGradientBegin; }
// Pressed menu items take all three stops from the tool strip fields, so an opened menu title
// blends with a strip painted in that gradient; editing a strip stop changes both.
QColor SkinColorTable::MenuItemPressedGradientBegin() const { return Shared().toolStripGradientBegin; }
QColor SkinColorTable::ToolStripGradientEnd() const { return Shared().toolStripGradientEnd; }
QColor SkinColorTable::MenuItemPressedGradientEnd() const { return Shared().toolStripGradientEnd; }
QColor SkinColorTable::ToolStripGradientMiddle() const { return Shared().toolStripGradientMiddle; }
QColor SkinColorTable::MenuItemPressedGradientMiddle() const { return Shared().toolStripGradientMiddle; }
QColor SkinColorTable::ButtonSelectedHighlightBorder() const { return Shared().buttonSelectedHighlightBorder; }

} // namespace capture
