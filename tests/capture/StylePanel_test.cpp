/*
 * Drives StylePanel with synthetic mouse events and checks its layout, its signals, its effect on
 * the focus and its painting. Click sends events straight to a widget, while UserClick goes
 * through the top-level window so that the focus policy counts. Recorder collects what the panel's
 * signals carry, which separates a user's choice from a colour set in code. The painting tests
 * render the glass into an image and compare pixels, with small ClipColorTable subclasses that
 * replace one colour each.
 */
#include "capture/toolbar/StylePanel.h"

#include "capture/toolbar/ColorSwatch.h"
#include "tests/support/ModalDriver.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace capture {
namespace {

const QColor kRed(255, 0, 0);

// The values a signal carried, in order.
template <typename T>
struct Recorder {
    // The lambda holds this, so a recorder must stay at its address and be alive for every signal
    // raised. The panel is the context object, so the connection ends with it. T has to fit the
    // signal's argument, QColor for ColorChanged and int for FontSizeChanged.
    template <typename Signal>
    Recorder(StylePanel* panel, Signal signal) {
        QObject::connect(panel, signal, panel, [this](T v) { values.push_back(v); });
    }
    std::vector<T> values;
};

// sendEvent delivers at once, so the effects are in place when Click returns, and the widget need
// not be shown. The release carries NoButton because that argument gives the buttons still down
// after the event.
void Click(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// A click as the window system delivers it: through the top-level window, which also moves the
// focus by the clicked widget's focus policy.
void UserClick(QWidget* w) {
    // The handle is null until the native window exists, so the window has to be shown before a
    // UserClick.
    QWindow* window = w->window()->windowHandle();
    const QPointF at = w->mapTo(w->window(), QPointF(w->width() / 2.0, w->height() / 2.0));
    const QPointF global = w->window()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(window, &release);
}

TEST(StylePanel, EveryModeStartsFromRedAndTheDefaultFontSize) {
    struct Case {
        const char* name;
        void (*act)(StylePanel&);
        int width;
        bool fontArea;
        int paletteX;
    };
    // Moves both colour and font size away from their defaults, so that a reset which did nothing
    // would be noticed.
    const auto dirty = [](StylePanel& p) {
        Click(p.PaletteSwatches()[5]);
        p.FontSizeComboBox()->setCurrentIndex(8);
    };
    // Showing the font area adds its 79 pixels to the width, 189 + 79 = 268, and moves the palette
    // by the same amount, 2 + 79 = 81.
    const Case cases[] = {
        {"constructed", [](StylePanel&) {}, 189, false, 2},
        {"Reset", [](StylePanel& p) { p.ResetForText(); p.Reset(); }, 189, false, 2},
        {"ResetForText", [](StylePanel& p) { p.ResetForText(); }, 268, true, 81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StylePanel panel;
        // The row for the constructor is recognised by its function pointer and left untouched,
        // since it must show the state of a new panel.
        if (c.act != cases[0].act)
            dirty(panel);
        c.act(panel);
        EXPECT_EQ(panel.SelectedColor(), kRed);
        EXPECT_EQ(panel.FontSize(), 12);
        EXPECT_EQ(panel.size(), QSize(c.width, 38));
        // isHidden() tells what was asked of the child itself. isVisible() would be false in every
        // row, because the panel is never shown here.
        EXPECT_EQ(!panel.FontSizePanel()->isHidden(), c.fontArea);
        EXPECT_EQ(panel.PalettePanel()->geometry(), QRect(c.paletteX, 2, 185, 34));
        EXPECT_EQ(panel.FontSizePanel()->geometry(), QRect(2, 2, 79, 34));
    }
}

TEST(StylePanel, PaletteSwatchesSitInTwoRowsAndReportTheirColour) {
    struct Case {
        const char* name;
        QPoint at;
        QColor color;
    };
    // Swatches are 16 pixels square with a gap of 2, so columns and rows are 18 apart: the third
    // column starts at 40 + 2 * 18 = 76, and the second row at 18.
    const Case cases[] = {
        {"blackSwatch", {40, 0}, {0, 0, 0}},        {"whiteSwatch", {40, 18}, {255, 255, 255}},
        {"graySwatch", {58, 0}, {153, 153, 153}},   {"silverSwatch", {58, 18}, {192, 192, 192}},
        {"maroonSwatch", {76, 0}, {128, 0, 0}},     {"redSwatch", {76, 18}, {255, 0, 0}},
        {"oliveSwatch", {94, 0}, {128, 128, 0}},    {"yellowSwatch", {94, 18}, {255, 255, 0}},
        {"greenSwatch", {112, 0}, {0, 128, 0}},     {"limeSwatch", {112, 18}, {0, 255, 0}},
        {"navySwatch", {130, 0}, {0, 0, 128}},      {"blueSwatch", {130, 18}, {0, 0, 255}},
        {"purpleSwatch", {148, 0}, {128, 0, 128}},  {"magentaSwatch", {148, 18}, {255, 0, 255}},
        {"tealSwatch", {166, 0}, {0, 128, 128}},    {"cyanSwatch", {166, 18}, {0, 255, 255}},
    };
    StylePanel panel;
    Recorder<QColor> changed(&panel, &StylePanel::ColorChanged);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* swatch = panel.findChild<ColorSwatch*>(QString::fromLatin1(c.name));
        ASSERT_NE(swatch, nullptr);
        EXPECT_EQ(swatch->geometry(), QRect(c.at, QSize(16, 16)));
        changed.values.clear();
        // Setting the colour in code raises no signal, so the click alone accounts for the one
        // value expected. Qt::darkCyan is (0, 128, 128), the colour of tealSwatch, so that row
        // also shows that picking the colour already selected is reported.
        panel.SetSelectedColor(Qt::darkCyan);
        Click(swatch);
        EXPECT_EQ(panel.SelectedColor(), c.color);
        ASSERT_EQ(changed.values.size(), 1);
        EXPECT_EQ(changed.values[0], c.color);
    }
    // The same swatch again is a new choice.
    Click(panel.findChild<ColorSwatch*>(QStringLiteral("graySwatch")));
    Click(panel.findChild<ColorSwatch*>(QStringLiteral("graySwatch")));
    // One value is left over from the loop's last row, cyan, and each click on gray adds another.
    EXPECT_EQ(changed.values.size(), 3);
    EXPECT_EQ(panel.CurrentColorSwatch()->geometry(), QRect(3, 0, 34, 34));
}

TEST(StylePanel, WritingTheColourRaisesNothing) {
    StylePanel panel;
    Recorder<QColor> changed(&panel, &StylePanel::ColorChanged);
    panel.SetSelectedColor(QColor(1, 2, 3));
    EXPECT_EQ(panel.SelectedColor(), QColor(1, 2, 3));
    EXPECT_EQ(changed.values.size(), 0);
}

TEST(StylePanel, FontSizeChangesAreReportedOnlyWhenTheEntryMoves) {
    StylePanel panel;
    Recorder<int> sizes(&panel, &StylePanel::FontSizeChanged);
    panel.Reset();
    EXPECT_EQ(sizes.values.size(), 0) << "already at the default entry";

    QComboBox* list = panel.FontSizeComboBox();
    EXPECT_EQ(list->count(), 9);
    // The sizes are compared below as the integers of the entry texts, so each text must parse as
    // a whole number.
    for (int i = 0; i < list->count(); ++i) {
        bool ok = false;
        list->itemText(i).toInt(&ok);
        EXPECT_TRUE(ok) << list->itemText(i).toStdString();
    }
    list->setCurrentIndex(7);
    ASSERT_EQ(sizes.values.size(), 1);
    EXPECT_EQ(sizes.values[0], list->itemText(7).toInt());
    EXPECT_EQ(panel.FontSize(), list->itemText(7).toInt());

    // Unlike a colour set in code, this reset does raise the signal, because it moves the list
    // from entry 7 back to the one for 12.
    panel.ResetForText();
    ASSERT_EQ(sizes.values.size(), 2);
    EXPECT_EQ(sizes.values[1], 12);
}

TEST(StylePanel, CurrentColourSwatchAsksTheDialogAndRaisesNothing) {
    struct Case {
        const char* name;
        bool accept;
        QColor expected;
    };
    const QColor start(10, 20, 30);
    const Case cases[] = {
        {"chosen", true, QColor(40, 50, 60)},
        {"cancelled", false, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StylePanel panel;
        panel.SetSelectedColor(start);
        Recorder<QColor> changed(&panel, &StylePanel::ColorChanged);
        QColor offered;
        bool asked = false;
        // Set up before the click, because Click does not return until the modal dialog has
        // closed. Should another kind of window appear, ASSERT_NE leaves just this lambda, and
        // asked stays false for the check that follows.
        testing_support::WhenModalShown([&](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            asked = true;
            offered = dialog->currentColor();
            // The new colour is set in both rows, so the cancelled one shows that a colour tried
            // in the dialog is dropped on reject.
            dialog->setCurrentColor(QColor(40, 50, 60));
            if (c.accept)
                dialog->accept();
            else
                dialog->reject();
        });
        Click(panel.CurrentColorSwatch());
        EXPECT_TRUE(asked);
        EXPECT_EQ(offered, start);
        EXPECT_EQ(panel.SelectedColor(), c.expected);
        EXPECT_EQ(changed.values.size(), 0);
    }
}

TEST(StylePanel, ClickingTheSwatchesLeavesTheFocusInAnOpenTextBox) {
    QWidget window;
    window.resize(300, 100);
    auto* textBox = new QLineEdit(&window);
    textBox->setGeometry(10, 10, 100, 24);
    auto* panel = new StylePanel(&window);
    panel->move(10, 50);
    panel->ResetForText();
    // focusWidget() reports a widget only within the active window, so the window is shown and
    // made active before the text box takes the focus.
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    textBox->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), textBox);

    UserClick(panel->PaletteSwatches()[3]);
    // Proves that the click reached the swatch; without that, an unmoved focus would mean nothing.
    EXPECT_EQ(panel->SelectedColor(), panel->PaletteSwatches()[3]->BackColor());
    EXPECT_EQ(QApplication::focusWidget(), textBox);
    UserClick(panel->FontSizeComboBox());
    // The click may have opened the list, so it is closed before the focus is looked at again.
    panel->FontSizeComboBox()->hidePopup();
    EXPECT_EQ(QApplication::focusWidget(), textBox);
}

// A table whose glass base colour has the given alpha.
class AlphaTable : public ClipColorTable {
public:
    explicit AlphaTable(int alpha) : alpha(alpha) {}
    QColor BackColorEnd() const override { return QColor(100, 120, 160, alpha); }

private:
    int alpha;
};

// Paints at the panel's size without the font area, 189 x 38. The black ground makes unpainted
// pixels easy to tell and lets a translucent colour show as darker.
QImage Glass(int alpha) {
    QImage image(189, 38, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter g(&image);
    StylePanel::PaintGlass(g, image.rect(), AlphaTable(alpha));
    return image;
}

// A plain sum from 0 to 765, without weights for the eye, which is enough to compare pixels of one
// picture with another.
int Brightness(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); }

TEST(StylePanel, GlassGetsItsHighlightOnlyAboveAlpha80) {
    // Alpha 80 and 81 give nearly the same gradient, so a large step in the upper band can only
    // come from the white highlight; the lower half has no highlight either way.
    const QImage without = Glass(80);
    const QImage with = Glass(81);
    const QPoint upper(94, 8);
    const QPoint lower(20, 30);
    // A step of 60 in the sum is 20 per channel, ten times the 2 per channel allowed where no
    // highlight is drawn.
    EXPECT_GT(Brightness(with.pixel(upper)) - Brightness(without.pixel(upper)), 60);
    EXPECT_LE(std::abs(Brightness(with.pixel(lower)) - Brightness(without.pixel(lower))), 6);
    // The highlight stops at 45 % of the height (row 16 of 37).
    const QPoint belowBand(94, 18);
    EXPECT_LE(std::abs(Brightness(with.pixel(belowBand)) - Brightness(without.pixel(belowBand))),
              6);
}

TEST(StylePanel, GlassIsFramedAndGlowsTowardsTheBottom) {
    StylePanel panel;
    const QImage image = Glass(255);
    // AlphaTable replaces BackColorEnd alone, so the painted frame has the border colour inherited
    // from ClipColorTable, and the panel's own table is expected to give the same one.
    const QColor border = panel.ColorTable().BorderColor();
    // Border on the left edge at mid-height, inner white border one pixel in.
    EXPECT_EQ(QColor(image.pixel(0, 19)).rgb(), border.rgb());
    EXPECT_GT(Brightness(image.pixel(1, 19)), Brightness(image.pixel(3, 19)));
    // The glow brightens the middle of the lower half against its sides.
    EXPECT_GT(Brightness(image.pixel(94, 34)), Brightness(image.pixel(6, 34)) + 60);
    // Corners stay outside the rounded outline.
    EXPECT_EQ(image.pixel(0, 0), QColor(Qt::black).rgb());
}

// Pure green is far from the usual border (111, 157, 217), so a recoloured swatch cannot be
// mistaken for an untouched one.
class GreenBorderTable : public ClipColorTable {
public:
    QColor BorderColor() const override { return QColor(0, 200, 0); }
};

TEST(StylePanel, PressesOnThePanelDoNotReachTheHost) {
    // Qt hands a mouse press that a widget ignores on to its parent, so the counter rises whenever
    // neither the panel nor its child areas accept one.
    struct Host : QWidget {
        void mousePressEvent(QMouseEvent*) override { ++presses; }
        int presses = 0;
    } host;
    host.resize(400, 200);
    auto* panel = new StylePanel(&host);
    panel->move(10, 10);
    host.show();
    // The font area has to be showing, since one of the presses goes to it.
    panel->ResetForText();
    // Between two swatches of the palette, on the font area beside the list, on the padding.
    const QPoint palette(panel->PaletteSwatches()[0]->geometry().right() + 1, 5);
    // Points are in the receiver's own coordinates. right() is the last column inside a swatch, so
    // adding 1 gives the first column of the gap: a swatch at x 40 ends at 55, and the press lands
    // at 56.
    const struct {
        const char* name;
        QWidget* receiver;
        QPoint at;
    } cases[] = {
        {"palette gap", panel->PalettePanel(), palette},
        {"font area", panel->FontSizePanel(), {21, 2}},
        {"padding", panel, {panel->width() / 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A child at this point would mean that the press is not on bare panel, so a changed
        // layout fails here and does not quietly weaken the check.
        ASSERT_EQ(c.receiver->childAt(c.at), nullptr);
        const QPointF at(c.at);
        QMouseEvent press(QEvent::MouseButtonPress, at, c.receiver->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c.receiver, &press);
        EXPECT_EQ(host.presses, 0);
    }
}

TEST(StylePanel, ColorTableRecoloursThePaletteBordersOnly) {
    StylePanel panel;
    // Read before the table is replaced, so the last check compares the large swatch with its own
    // earlier border.
    const QColor own = panel.CurrentColorSwatch()->BorderColor();
    EXPECT_EQ(own, QColor(65, 173, 236));
    auto table = std::make_shared<const GreenBorderTable>();
    panel.SetColorTable(table);
    // Comparing addresses shows that the panel uses the very table it was given, not a copy.
    EXPECT_EQ(&panel.ColorTable(), table.get());
    for (ColorSwatch* swatch : panel.PaletteSwatches())
        EXPECT_EQ(swatch->BorderColor(), QColor(0, 200, 0)) << swatch->objectName().toStdString();
    EXPECT_EQ(panel.CurrentColorSwatch()->BorderColor(), own);
}

} // namespace
} // namespace capture
