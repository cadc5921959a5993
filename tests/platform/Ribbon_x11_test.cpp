/*
 * Runs the ribbon against a real X server, with the pointer moved and clicked through xdotool and
 * the hover colour read from the screen. Input and repaints arrive asynchronously, so each
 * expected change is waited for with WaitUntil before the next step builds on it.
 */
#include "platform/forms/Ribbon.h"
#include "platform/forms/RibbonButton.h"
#include "platform/forms/RibbonForm.h"
#include "platform/forms/RibbonPanel.h"
#include "platform/forms/RibbonTab.h"
#include "platform/forms/RibbonThemeManager.h"
#include "tests/support/Wait.h"
#include "tests/support/Xdotool.h"

#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

using namespace platform::forms;
using testing_support::WaitUntil;
namespace xdotool = testing_support::xdotool;

namespace {

bool OnScreen(QWidget* widget) {
    // A widget can be visible to Qt before the server shows its window, and the native handle is
    // null until it is created, so it is tested before use. Going through window() makes this work
    // for a drop-down entry in its popup too.
    return widget->isVisible() && widget->window()->windowHandle() &&
           widget->window()->windowHandle()->isExposed();
}

// The pixel as the X server shows it, not as the widget would paint it now.
QRgb ScreenPixel(const QWidget* widget, QPoint local) {
    const QPoint global = widget->mapToGlobal(local);
    return widget->screen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixel(0, 0);
}

} // namespace

TEST(RibbonX11, PointerLightsAButtonAndRealClicksRunADropDownEntry) {
    RibbonForm form;
    form.Ribbon()->SetCaptionBarVisible(false);
    RibbonPanel* panel = form.Ribbon()->AddTab("Home")->AddPanel("Clipboard");
    RibbonButton* plain = panel->AddButton("Refresh");
    RibbonButton* copy = panel->AddButton("Copy");
    copy->SetStyle(RibbonButtonStyle::SplitDropDown);
    RibbonButton* all = copy->AddDropDownButton("Copy all");
    all->SetTag(QStringLiteral("all"));
    int copies = 0;
    QVariant entryTag;
    QObject::connect(copy, &QAbstractButton::clicked, [&] { ++copies; });
    QObject::connect(all, &QAbstractButton::clicked, [&] { entryTag = all->property("Tag"); });
    form.resize(480, 240);
    form.show();
    // Active first: activation repaints the whole window, which would hide a missing hover repaint.
    ASSERT_TRUE(WaitUntil([&] { return OnScreen(&form) && form.isActiveWindow(); }));
    // The condition never holds, so this waits out its whole limit and lets late repaints finish.
    WaitUntil([] { return false; }, 200);

    const QRgb hover = RibbonThemeManager::ColorTable().ButtonHoverBackground.rgb();
    const QPoint insideFrame(3, plain->height() / 2);
    // The button must not look hovered yet; otherwise the check after the move could pass without
    // any repaint.
    ASSERT_TRUE(WaitUntil([&] { return ScreenPixel(plain, insideFrame) != hover; }));
    xdotool::MoveTo(plain->mapToGlobal(plain->rect().center()));
    EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(plain, insideFrame) == hover; }));

    xdotool::Click(copy->mapToGlobal(QPoint(copy->width() / 2, copy->height() - 6)));
    // A real click needs the popup on the screen, not just marked as open, so its entry has to be
    // exposed as well.
    ASSERT_TRUE(WaitUntil([&] { return copy->IsDropDownVisible() && OnScreen(all); }));
    EXPECT_EQ(copies, 0); // the arrow part opens, it does not click
    xdotool::Click(all->mapToGlobal(all->rect().center()));
    EXPECT_TRUE(WaitUntil([&] { return entryTag.isValid(); }));
    EXPECT_EQ(entryTag.toString(), "all");
    EXPECT_TRUE(WaitUntil([&] { return !copy->IsDropDownVisible(); }));

    xdotool::Click(copy->mapToGlobal(QPoint(copy->width() / 2, 10)));
    EXPECT_TRUE(WaitUntil([&] { return copies == 1; }));
    EXPECT_FALSE(copy->IsDropDownVisible());
}
