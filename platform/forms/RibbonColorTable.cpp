/*
 * Supplies the colours that the ribbon widgets paint with. ForStyle picks one of two builders by
 * comparing the style with LightBlue, and the builder fills a fresh table that is handed back by
 * value, so changing the result affects no later call.
 */
#include "platform/forms/RibbonColorTable.h"

namespace platform::forms {

namespace {

// A default-constructed QColor is invalid, so a colour added to RibbonColorTable needs a value
// here and in LightBlueTable, or one scheme would paint with an unset colour.
RibbonColorTable DefaultTable() {
    RibbonColorTable t;
    t.FormBackground = QColor(240, 240, 240);
    t.BorderSet = {QColor(182, 186, 191), QColor(255, 255, 255)};
    t.Text = QColor(32, 32, 32);
    t.TabRowBackground = QColor(232, 232, 232);
    t.TabActiveBackground = QColor(250, 250, 250);
    t.TabHoverBackground = QColor(244, 244, 244);
    t.PanelBackgroundTop = QColor(250, 250, 250);
    t.PanelBackgroundBottom = QColor(238, 238, 238);
    t.PanelCaptionText = QColor(96, 96, 96);
    t.ButtonHoverBackground = QColor(229, 241, 251);
    t.ButtonHoverBorder = QColor(124, 170, 222);
    t.ButtonPressedBackground = QColor(204, 228, 247);
    t.StatusStripBackground = QColor(232, 232, 232);
    t.HeaderBackground = QColor(255, 255, 255);
    t.ContentBackground = QColor(240, 240, 240);
    return t;
}

RibbonColorTable LightBlueTable() {
    RibbonColorTable t;
    t.FormBackground = QColor(223, 234, 247);
    t.BorderSet = {QColor(141, 178, 227), QColor(250, 252, 255)};
    t.Text = QColor(21, 66, 139);
    t.TabRowBackground = QColor(214, 227, 243);
    t.TabActiveBackground = QColor(246, 250, 255);
    t.TabHoverBackground = QColor(232, 241, 252);
    t.PanelBackgroundTop = QColor(246, 250, 255);
    t.PanelBackgroundBottom = QColor(226, 236, 249);
    t.PanelCaptionText = QColor(62, 106, 170);
    t.ButtonHoverBackground = QColor(255, 241, 196);
    t.ButtonHoverBorder = QColor(219, 186, 104);
    t.ButtonPressedBackground = QColor(251, 214, 134);
    t.StatusStripBackground = QColor(214, 227, 243);
    t.HeaderBackground = QColor(255, 255, 255);
    t.ContentBackground = QColor(223, 234, 247);
    return t;
}

} // namespace

// The default table is the fallback for every value other than LightBlue: a style cast from 5, or
// from a number outside 0 to 13, gets the grey colours instead of failing.
RibbonColorTable RibbonColorTable::ForStyle(RibbonStyle style) {
    return style == RibbonStyle::LightBlue ? LightBlueTable() : DefaultTable();
}

} // namespace platform::forms
