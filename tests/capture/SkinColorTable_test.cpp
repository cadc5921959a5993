/*
 * Compares the colours of SkinColorTable and ClipColorTable with fixed values and with their base,
 * ProfessionalColorTable. Two lists of member pointers drive the first tests: one for the
 * properties the skin replaces, the other for those it must leave alone. The later tests check
 * colours that have to agree with each other, and the properties read from the clip table itself.
 * A property that starts or stops being overridden has to change lists.
 */
#include "capture/skin/ClipColorTable.h"
#include "capture/skin/SkinColorTable.h"

#include <gtest/gtest.h>


namespace capture {
namespace {

using Property = QColor (ProfessionalColorTable::*)() const;

// The property is a pointer to a member of the base class, so a call through it reaches the skin's
// value only by virtual dispatch. That is also how code holding just a base pointer sees the skin.
struct SkinCase {
    const char* name;
    Property property;
    QColor expected;
};

// Yields two initialisers from one word: PROP(GripDark) becomes "GripDark",
// &ProfessionalColorTable::GripDark. The name in a failure trace thus cannot differ from the
// member called. The macro is undefined again after the two lists.
#define PROP(name) #name, &ProfessionalColorTable::name

// The numbers are red, green and blue; with no alpha given, QColor makes them opaque. The list is
// kept by hand, so a newly overridden property needs its own row to be checked here.
const SkinCase kSkinCases[] = {
    {PROP(ToolStripDropDownBackground), {250, 250, 250}},
    {PROP(ButtonPressedGradientBegin), {248, 181, 106}},
    {PROP(ButtonPressedGradientEnd), {255, 208, 134}},
    {PROP(ButtonPressedGradientMiddle), {251, 140, 60}},
    {PROP(ButtonSelectedGradientBegin), {255, 255, 222}},
    {PROP(ButtonSelectedGradientEnd), {255, 203, 136}},
    {PROP(ButtonSelectedGradientMiddle), {255, 225, 172}},
    {PROP(MenuItemSelectedGradientBegin), {255, 213, 103}},
    {PROP(MenuItemSelectedGradientEnd), {255, 228, 145}},
    {PROP(CheckBackground), {234, 242, 250}},
    {PROP(GripDark), {111, 157, 217}},
    {PROP(GripLight), {255, 255, 255}},
    {PROP(ImageMarginGradientBegin), {241, 241, 241}},
    {PROP(MenuBorder), {134, 134, 134}},
    {PROP(OverflowButtonGradientBegin), {167, 204, 251}},
    {PROP(OverflowButtonGradientEnd), {101, 147, 207}},
    {PROP(OverflowButtonGradientMiddle), {167, 204, 251}},
    {PROP(MenuStripGradientBegin), {191, 219, 255}},
    {PROP(MenuStripGradientEnd), {191, 219, 255}},
    {PROP(RaftingContainerGradientBegin), {191, 219, 255}},
    {PROP(RaftingContainerGradientEnd), {191, 219, 255}},
    {PROP(ToolStripContentPanelGradientEnd), {191, 219, 255}},
    {PROP(ToolStripPanelGradientBegin), {191, 219, 255}},
    {PROP(ToolStripPanelGradientEnd), {191, 219, 255}},
    {PROP(SeparatorDark), {154, 198, 255}},
    {PROP(SeparatorLight), {255, 255, 255}},
    {PROP(StatusStripGradientBegin), {215, 229, 247}},
    {PROP(StatusStripGradientEnd), {172, 201, 238}},
    {PROP(ToolStripBorder), {111, 157, 217}},
    {PROP(ToolStripContentPanelGradientBegin), {164, 195, 235}},
    {PROP(ToolStripGradientBegin), {227, 239, 255}},
    {PROP(MenuItemPressedGradientBegin), {227, 239, 255}},
    {PROP(ToolStripGradientEnd), {152, 186, 230}},
    {PROP(MenuItemPressedGradientEnd), {152, 186, 230}},
    {PROP(ToolStripGradientMiddle), {222, 236, 255}},
    {PROP(MenuItemPressedGradientMiddle), {222, 236, 255}},
    {PROP(ButtonSelectedHighlightBorder), {121, 153, 194}},
};

// The properties the skin leaves to the base table.
const std::pair<const char*, Property> kInherited[] = {
    {PROP(ButtonCheckedGradientBegin)},   {PROP(ButtonCheckedGradientEnd)},
    {PROP(ButtonCheckedGradientMiddle)},  {PROP(ButtonCheckedHighlight)},
    {PROP(ButtonCheckedHighlightBorder)}, {PROP(ButtonPressedBorder)},
    {PROP(ButtonPressedHighlight)},       {PROP(ButtonPressedHighlightBorder)},
    {PROP(ButtonSelectedBorder)},         {PROP(ButtonSelectedHighlight)},
    {PROP(CheckPressedBackground)},       {PROP(CheckSelectedBackground)},
    {PROP(ImageMarginGradientEnd)},       {PROP(ImageMarginGradientMiddle)},
    {PROP(MenuItemBorder)},               {PROP(MenuItemSelected)},
};

#undef PROP

TEST(SkinColorTable, EveryOverriddenPropertyHasItsSkinValueInEveryTable) {
    const SkinColorTable skin;
    const ClipColorTable clip;
    const SkinColorTable other;
    // The second SkinColorTable, built after the others, shows that the values do not depend on
    // which instance is asked.
    const ProfessionalColorTable* tables[] = {&skin, &clip, &other};
    for (const auto& c : kSkinCases) {
        SCOPED_TRACE(c.name);
        for (const auto* table : tables) {
            // The outer parentheses are required, because a call binds tighter than ->*.
            const QColor got = (table->*c.property)();
            // Comparing rgba() looks at the 8-bit channels alone, whereas == on QColor also
            // compares how the colour is stored.
            EXPECT_EQ(got.rgba(), c.expected.rgba());
            EXPECT_EQ(got.alpha(), 255);
        }
    }
}

TEST(SkinColorTable, OtherPropertiesKeepTheBaseValue) {
    // The expected values come from a live base table and not from numbers, so a change of the
    // base colours passes here as long as both derived tables follow it.
    const ProfessionalColorTable base;
    const SkinColorTable skin;
    const ClipColorTable clip;
    for (const auto& [name, property] : kInherited) {
        SCOPED_TRACE(name);
        EXPECT_EQ((skin.*property)(), (base.*property)());
        EXPECT_EQ((clip.*property)(), (base.*property)());
    }
}

TEST(SkinColorTable, PanelBackgroundAndPressedMenuItemsShareColours) {
    const SkinColorTable t;
    const QColor panel(191, 219, 255);
    for (const QColor& c : {t.MenuStripGradientBegin(), t.MenuStripGradientEnd(),
                            t.RaftingContainerGradientBegin(), t.RaftingContainerGradientEnd(),
                            t.ToolStripContentPanelGradientEnd(), t.ToolStripPanelGradientBegin(),
                            t.ToolStripPanelGradientEnd()})
        EXPECT_EQ(c, panel);
    // These pairs are compared with each other, so changing one gradient alone fails here even if
    // its row in the list above is changed with it.
    EXPECT_EQ(t.MenuItemPressedGradientBegin(), t.ToolStripGradientBegin());
    EXPECT_EQ(t.MenuItemPressedGradientMiddle(), t.ToolStripGradientMiddle());
    EXPECT_EQ(t.MenuItemPressedGradientEnd(), t.ToolStripGradientEnd());
}

TEST(ClipColorTable, OwnPropertiesFollowTheSkinTable) {
    const ClipColorTable t;
    const ProfessionalColorTable base;
    // This list holds colours already fetched, not member pointers, because the expected
    // PressedBorderColor is itself read from the base table at run time.
    struct Case {
        const char* name;
        QColor got;
        QColor expected;
    };
    const Case cases[] = {
        {"BorderColor", t.BorderColor(), {111, 157, 217}},
        {"BackColor", t.BackColor(), {227, 239, 255}},
        {"BackColorEnd", t.BackColorEnd(), {152, 186, 230}},
        {"PressedBorderColor", t.PressedBorderColor(), base.ButtonPressedBorder()},
        {"ForeColor", t.ForeColor(), {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got.rgba(), c.expected.rgba());
    }
    // Ties the clip colours to the toolbar colours they follow. BackColorEnd and
    // ToolStripGradientEnd, for instance, are both (152, 186, 230), and they have to change
    // together.
    EXPECT_EQ(t.BackColor(), t.ToolStripGradientBegin());
    EXPECT_EQ(t.BackColorEnd(), t.ToolStripGradientEnd());
    EXPECT_EQ(t.BorderColor(), t.ToolStripBorder());
}

} // namespace
} // namespace capture
