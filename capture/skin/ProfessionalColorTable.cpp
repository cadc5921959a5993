/*
 * Supplies the base palette: every function returns a fixed, opaque QColor by value, built from
 * red, green and blue with alpha left at its default of 255. Nothing is cached or shared, so calls
 * may come in any order. Colours that occur in several places are repeated as literals, so
 * changing one leaves its twins as they were.
 */
#include "capture/skin/ProfessionalColorTable.h"

namespace capture {

// Gradient stops are listed as begin, end, middle. Read in painting order the green channel here
// goes 223, 195, 166, so the checked fill darkens from begin to end.
QColor ProfessionalColorTable::ButtonCheckedGradientBegin() const { return {255, 223, 154}; }
QColor ProfessionalColorTable::ButtonCheckedGradientEnd() const { return {255, 166, 76}; }
QColor ProfessionalColorTable::ButtonCheckedGradientMiddle() const { return {255, 195, 116}; }
QColor ProfessionalColorTable::ButtonCheckedHighlight() const { return {195, 211, 237}; }
// The same blue is returned by the pressed and selected border functions and by their highlight
// borders; change all five together to keep button outlines uniform across states.
QColor ProfessionalColorTable::ButtonCheckedHighlightBorder() const { return {51, 94, 168}; }
QColor ProfessionalColorTable::ButtonPressedBorder() const { return {51, 94, 168}; }
// Runs the opposite way to the checked and selected fills: green rises 128, 177, 223 from begin
// through middle to end, so a pressed button is darkest where those are lightest.
QColor ProfessionalColorTable::ButtonPressedGradientBegin() const { return {254, 128, 62}; }
QColor ProfessionalColorTable::ButtonPressedGradientEnd() const { return {255, 223, 154}; }
QColor ProfessionalColorTable::ButtonPressedGradientMiddle() const { return {255, 177, 109}; }
QColor ProfessionalColorTable::ButtonPressedHighlight() const { return {150, 179, 225}; }
QColor ProfessionalColorTable::ButtonPressedHighlightBorder() const { return {51, 94, 168}; }
QColor ProfessionalColorTable::ButtonSelectedBorder() const { return {51, 94, 168}; }
QColor ProfessionalColorTable::ButtonSelectedGradientBegin() const { return {255, 255, 222}; }
QColor ProfessionalColorTable::ButtonSelectedGradientEnd() const { return {255, 203, 136}; }
QColor ProfessionalColorTable::ButtonSelectedGradientMiddle() const { return {255, 225, 172}; }
QColor ProfessionalColorTable::ButtonSelectedHighlight() const { return {195, 211, 237}; }
QColor ProfessionalColorTable::ButtonSelectedHighlightBorder() const { return {51, 94, 168}; }
QColor ProfessionalColorTable::CheckBackground() const { return {255, 192, 111}; }
// Equal to the selected check below and to the begin stop of the pressed button, so these two
// check states differ from the plain one but not from each other.
QColor ProfessionalColorTable::CheckPressedBackground() const { return {254, 128, 62}; }
QColor ProfessionalColorTable::CheckSelectedBackground() const { return {254, 128, 62}; }
QColor ProfessionalColorTable::GripDark() const { return {39, 65, 118}; }
QColor ProfessionalColorTable::GripLight() const { return {255, 255, 255}; }
// The three margin stops equal the three tool strip stops, which lets a margin match a strip
// painted from the same table.
QColor ProfessionalColorTable::ImageMarginGradientBegin() const { return {227, 239, 255}; }
QColor ProfessionalColorTable::ImageMarginGradientEnd() const { return {123, 164, 224}; }
QColor ProfessionalColorTable::ImageMarginGradientMiddle() const { return {203, 225, 252}; }
QColor ProfessionalColorTable::MenuBorder() const { return {0, 45, 150}; }
QColor ProfessionalColorTable::MenuItemBorder() const { return {0, 0, 128}; }
QColor ProfessionalColorTable::MenuItemPressedGradientBegin() const { return {227, 239, 255}; }
QColor ProfessionalColorTable::MenuItemPressedGradientEnd() const { return {123, 164, 224}; }
// Only this middle stop sets the pressed menu item apart from the tool strip gradient; begin and
// end are the same.
QColor ProfessionalColorTable::MenuItemPressedGradientMiddle() const { return {161, 197, 249}; }
QColor ProfessionalColorTable::MenuItemSelected() const { return {255, 238, 194}; }
QColor ProfessionalColorTable::MenuItemSelectedGradientBegin() const { return {255, 255, 222}; }
QColor ProfessionalColorTable::MenuItemSelectedGradientEnd() const { return {255, 203, 136}; }
// This begin and end pair recurs for the rafting container, status strip, content panel and tool
// strip panel, so neighbouring surfaces share one background.
QColor ProfessionalColorTable::MenuStripGradientBegin() const { return {158, 190, 245}; }
QColor ProfessionalColorTable::MenuStripGradientEnd() const { return {196, 218, 250}; }
QColor ProfessionalColorTable::OverflowButtonGradientBegin() const { return {127, 177, 250}; }
QColor ProfessionalColorTable::OverflowButtonGradientEnd() const { return {0, 53, 145}; }
QColor ProfessionalColorTable::OverflowButtonGradientMiddle() const { return {82, 127, 208}; }
QColor ProfessionalColorTable::RaftingContainerGradientBegin() const { return {158, 190, 245}; }
QColor ProfessionalColorTable::RaftingContainerGradientEnd() const { return {196, 218, 250}; }
QColor ProfessionalColorTable::SeparatorDark() const { return {106, 140, 203}; }
QColor ProfessionalColorTable::SeparatorLight() const { return {241, 249, 255}; }
QColor ProfessionalColorTable::StatusStripGradientBegin() const { return {158, 190, 245}; }
QColor ProfessionalColorTable::StatusStripGradientEnd() const { return {196, 218, 250}; }
QColor ProfessionalColorTable::ToolStripBorder() const { return {59, 97, 156}; }
QColor ProfessionalColorTable::ToolStripContentPanelGradientBegin() const { return {158, 190, 245}; }
QColor ProfessionalColorTable::ToolStripContentPanelGradientEnd() const { return {196, 218, 250}; }
// Equal channels make this a neutral grey, unlike the blue strip backgrounds around it.
QColor ProfessionalColorTable::ToolStripDropDownBackground() const { return {246, 246, 246}; }
QColor ProfessionalColorTable::ToolStripGradientBegin() const { return {227, 239, 255}; }
QColor ProfessionalColorTable::ToolStripGradientEnd() const { return {123, 164, 224}; }
QColor ProfessionalColorTable::ToolStripGradientMiddle() const { return {203, 225, 252}; }
QColor ProfessionalColorTable::ToolStripPanelGradientBegin() const { return {158, 190, 245}; }
QColor ProfessionalColorTable::ToolStripPanelGradientEnd() const { return {196, 218, 250}; }

} // namespace capture
