/*
 * Checks the ribbon widgets, their dialog and the colour scheme from inside the process. Widgets
 * are built, shown and given a round of events where layout matters, driven with synthetic clicks
 * and keys, then read back as geometry, signals or grabbed pixels. Where a widget test loops over
 * a table, it builds fresh widgets for each case, so nothing carries over between cases. The
 * current scheme is shared by the whole process, which is why tests that change it use the
 * RibbonTheme fixture.
 */
#include "platform/forms/ControlStyleable.h"
#include "platform/forms/DialogButtonBar.h"
#include "platform/forms/DialogHeader.h"
#include "platform/forms/Ribbon.h"
#include "platform/forms/RibbonApplicationMenu.h"
#include "platform/forms/RibbonButton.h"
#include "platform/forms/RibbonContentPanel.h"
#include "platform/forms/RibbonDialogForm.h"
#include "platform/forms/RibbonFontFit.h"
#include "platform/forms/RibbonForm.h"
#include "platform/forms/RibbonPanel.h"
#include "platform/forms/RibbonStatusStrip.h"
#include "platform/forms/RibbonStyledButton.h"
#include "platform/forms/RibbonTab.h"
#include "platform/forms/RibbonTextBox.h"
#include "platform/forms/RibbonThemeManager.h"
#include "tests/support/WidgetInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

using testing_support::LeftClick;

// Restores the process's scheme after a test that changes it.
class RibbonTheme : public ::testing::Test {
protected:
    // gtest runs this even when a failed ASSERT has left the test body early, so a scheme set
    // halfway cannot leak into later tests.
    void TearDown() override { RibbonThemeManager::SetCurrentStyle(RibbonStyle::Default); }
};

struct StyleCall {
    RibbonStyle style;
    QColor background;
};

// Logs the scheme and the target's window colour each time a style is applied. The log is
// borrowed, so the vector has to outlive the last call. The test declares it before the target: on
// an early return the target goes first, and the reset in TearDown finds no live target to call.
class RecordingAdapter : public ControlStyleable<QWidget> {
public:
    RecordingAdapter(QWidget* target, std::vector<StyleCall>* calls)
        : ControlStyleable(target), calls_(calls) {}

protected:
    void ApplyStyle() override {
        ControlStyleable::ApplyStyle();
        calls_->push_back({RibbonThemeManager::CurrentStyle(), Target()->palette().color(QPalette::Window)});
    }

private:
    std::vector<StyleCall>* calls_;
};

} // namespace

TEST(RibbonForm, DocksRibbonStatusStripAndSidePartsWhereWindowsPlaceThem) {
    struct Case {
        const char* name;
        QSize client;
        int rightWidths[2]; // outermost first; 0 = none
        QRect ribbon, strip, fill, right0, right1;
    };
    // The heights add up per window: 591 - 115 - 22 = 454 and 600 - 115 - 22 = 463. In the second
    // case the first right part takes x 600 to 799, the next one 597 to 599, and the fill keeps
    // the remaining 597 pixels.
    const Case cases[] = {
        {"webcam window",
         {640, 591},
         {0, 0},
         {0, 0, 640, 115},
         {0, 569, 640, 22},
         {0, 115, 640, 454},
         {},
         {}},
        {"shortcut editor",
         {800, 600},
         {200, 3},
         {0, 0, 800, 115},
         {0, 578, 800, 22},
         {0, 115, 597, 463},
         {600, 115, 200, 463},
         {597, 115, 3, 463}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RibbonForm form;
        form.Ribbon()->SetCaptionBarVisible(false);
        auto* fill = new QWidget;
        // Docked before the side parts, the fill must still end up with only what they leave, so
        // it cannot simply take the space free at this call.
        form.Dock(fill, DockStyle::Fill);
        QWidget* rights[2] = {};
        for (int i = 0; i < 2; ++i)
            if (c.rightWidths[i]) {
                rights[i] = new QWidget;
                rights[i]->setFixedWidth(c.rightWidths[i]);
                form.Dock(rights[i], DockStyle::Right);
            }
        // Asked for last, the strip still runs under the side parts.
        form.StatusStrip()->AddItem(new QLabel("status"));
        form.resize(c.client);
        form.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(form.Ribbon()->geometry(), c.ribbon);
        EXPECT_EQ(form.StatusStrip()->geometry(), c.strip);
        EXPECT_EQ(fill->geometry(), c.fill);
        if (rights[0]) {
            EXPECT_EQ(rights[0]->geometry(), c.right0);
        }
        if (rights[1]) {
            EXPECT_EQ(rights[1]->geometry(), c.right1);
        }
    }
}

TEST(RibbonForm, CaptionBarAddsToTheRibbonsHeight) {
    Ribbon ribbon;
    EXPECT_EQ(ribbon.sizeHint().height(), Ribbon::kHeight + Ribbon::kCaptionBarHeight);
    ribbon.SetCaptionBarVisible(false);
    // Hiding the caption bar has to change the actual height at once: the ribbon stands alone
    // here, with no parent layout or event round to resize it later.
    EXPECT_EQ(ribbon.height(), 115);
}

TEST(Ribbon, TabsSwitchOnTheirHeadersAndTabRowItemsSitAtTheRight) {
    RibbonForm form;
    Ribbon* ribbon = form.Ribbon();
    ribbon->SetCaptionBarVisible(false);
    ribbon->SetTabSpacing(6);
    RibbonTab* home = ribbon->AddTab("Home");
    RibbonTab* view = ribbon->AddTab("View");
    RibbonPanel* panel = view->AddPanel("Arrange");
    RibbonButton* large = panel->AddButton("Expand all");
    auto* search = new RibbonTextBox;
    search->SetTextBoxWidth(150);
    ribbon->AddTabRowItem(search);
    form.resize(800, 600);
    form.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(ribbon->ActiveTab(), home);
    const QRect homeHeader = ribbon->TabHeaderRect(home);
    const QRect viewHeader = ribbon->TabHeaderRect(view);
    // QRect::right() is the last pixel inside, hence the extra - 1: a header ending at x 49 and
    // the next starting at 56 leave pixels 50 to 55, which is 6.
    EXPECT_EQ(viewHeader.left() - homeHeader.right() - 1, 6);
    EXPECT_LE(homeHeader.bottom(), Ribbon::kTabRowHeight);
    LeftClick(ribbon, viewHeader.center());
    EXPECT_EQ(ribbon->ActiveTab(), view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(home->isVisible());

    // The page lies under the tab row and its large button takes the panel's full item height.
    EXPECT_EQ(view->geometry(), QRect(0, Ribbon::kTabRowHeight, 800, 115 - Ribbon::kTabRowHeight));
    EXPECT_EQ(large->SizeMode(), RibbonElementSizeMode::Large);
    EXPECT_EQ(large->height(), 66);
    EXPECT_LE(panel->geometry().bottom(), view->height() - 1);

    const QRect box(search->mapTo(ribbon, QPoint(0, 0)), search->size());
    EXPECT_GT(box.left(), viewHeader.right());
    EXPECT_GE(box.right(), 800 - 8);
    EXPECT_LE(box.bottom(), Ribbon::kTabRowHeight);
    EXPECT_EQ(search->Edit()->width(), 150);
}

TEST(Ribbon, PanelsShrinkFromTheRightWhenTheRibbonIsNarrow) {
    Ribbon ribbon;
    RibbonTab* tab = ribbon.AddTab("Home");
    RibbonPanel* first = tab->AddPanel("First");
    RibbonPanel* second = tab->AddPanel("Second");
    RibbonButton* a = first->AddButton("Alpha");
    first->AddButton("Beta");
    first->AddButton("Gamma");
    RibbonButton* c = second->AddButton("Cut");
    RibbonButton* d = second->AddButton("Copy");
    second->AddButton("Clip");
    RibbonButton* e = second->AddButton("Paste");
    e->SetMinSizeMode(RibbonElementSizeMode::Large); // keeps its column
    ribbon.resize(2000, ribbon.height());
    tab->Arrange(2000);
    EXPECT_EQ(c->SizeMode(), RibbonElementSizeMode::Large);
    const int wide = first->width() + second->width();

    // Room for the first panel as it is: only the second one shrinks.
    tab->Arrange(first->width() + second->width() - 10);
    EXPECT_EQ(a->SizeMode(), RibbonElementSizeMode::Large);
    EXPECT_EQ(c->SizeMode(), RibbonElementSizeMode::Medium);
    EXPECT_EQ(e->SizeMode(), RibbonElementSizeMode::Large);
    // Medium buttons stack in one column.
    EXPECT_EQ(c->x(), d->x());
    // Rows are 22 pixels apart, so Copy sits right below Cut. Paste may not go below Large and
    // takes a column of its own to their right.
    EXPECT_EQ(d->y(), c->y() + 22);
    EXPECT_GT(e->x(), c->x());
    EXPECT_LT(first->width() + second->width(), wide);

    tab->Arrange(50);
    EXPECT_EQ(a->SizeMode(), RibbonElementSizeMode::Medium);
}

TEST(RibbonFontFit, TextStaysWithinFixedPixelRowsAtAnyFontSize) {
    struct Case {
        int fontPixels;
        int rowPixels;
    };
    // Which pairs fit depends on the installed font, so the table gives no expected result and the
    // branch in the loop measures the unfitted font instead.
    const Case cases[] = {{8, 14}, {12, 15}, {24, 15}, {40, 16}, {40, 20}, {11, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fontPixels << " px font in " << c.rowPixels << " px rows");
        QFont font;
        font.setPixelSize(c.fontPixels);
        const QFont fitted = RibbonFontFit(font, c.rowPixels);
        const int height = QFontMetrics(fitted).height();
        if (QFontMetrics(font).height() <= c.rowPixels) {
            EXPECT_EQ(fitted, font);
        } else {
            // Integer division sets the lower bound: a 15 pixel row accepts heights from 7 to 15,
            // a 7 pixel row from 3 to 7.
            EXPECT_LE(height, c.rowPixels);
            EXPECT_GE(height, c.rowPixels / 2); // not needlessly small
        }
    }
}

TEST(RibbonButton, ClicksCarryTheirTagAndDropDownsOpenInsteadOfClicking) {
    struct Case {
        const char* name;
        RibbonButtonStyle style;
        bool pressArrowPart;
        bool clicks;
        bool opens;
    };
    const Case cases[] = {
        {"normal", RibbonButtonStyle::Normal, false, true, false},
        {"drop-down, main part", RibbonButtonStyle::DropDown, false, false, true},
        {"split, main part", RibbonButtonStyle::SplitDropDown, false, true, false},
        {"split, arrow part", RibbonButtonStyle::SplitDropDown, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        // On the stack although it has a parent: declared after host, the button is destroyed
        // first and leaves the host's child list, so it is not deleted twice.
        RibbonButton button("Copy", &host);
        button.SetStyle(c.style);
        button.SetTag(QStringLiteral("copy"));
        RibbonButton* entry = button.AddDropDownButton("Copy all");
        button.AddDropDownSeparator();
        RibbonButton* column = button.AddDropDownButton("Title");
        column->SetTag(7);
        button.resize(button.sizeHint());
        host.show();
        // Stays invalid until the clicked handler runs, so isValid() doubles as the record of
        // whether the button clicked.
        QVariant clickedTag;
        QObject::connect(&button, &QAbstractButton::clicked, [&] { clickedTag = button.property("Tag"); });

        LeftClick(&button, c.pressArrowPart ? QPoint(button.width() / 2, button.height() - 4)
                                            : QPoint(button.width() / 2, 8));
        EXPECT_EQ(clickedTag.isValid(), c.clicks);
        if (c.clicks) {
            EXPECT_EQ(clickedTag.toString(), "copy");
        }
        EXPECT_EQ(button.IsDropDownVisible(), c.opens);
        if (!c.opens)
            continue;

        // The separator counts as an item but not as a button: three items, of which two are
        // buttons, in the order they were added.
        ASSERT_EQ(button.DropDownButtons(), (QList<RibbonButton*>{entry, column}));
        EXPECT_EQ(button.DropDownItems().size(), 3);
        EXPECT_EQ(column->SizeMode(), RibbonElementSizeMode::Medium);
        EXPECT_EQ(column->width(), entry->width()); // entries span the list, whatever their text
        // Starts as true so that a handler that never runs fails the check below.
        bool openWhenEntryRan = true;
        QVariant entryTag;
        QObject::connect(column, &QAbstractButton::clicked, [&] {
            openWhenEntryRan = button.IsDropDownVisible();
            entryTag = column->property("Tag");
        });
        LeftClick(column);
        EXPECT_EQ(entryTag.toInt(), 7);
        EXPECT_FALSE(openWhenEntryRan);
        EXPECT_FALSE(button.IsDropDownVisible());
    }
}

TEST(RibbonButton, DisabledButtonDoesNotClick) {
    QWidget host;
    RibbonButton button("Edit", &host);
    button.resize(button.sizeHint());
    host.show();
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    button.setEnabled(false);
    // The same click is sent twice, first disabled and then enabled. The second one shows that
    // LeftClick does reach the button, so a count of 1 means that the first was ignored.
    LeftClick(&button);
    button.setEnabled(true);
    LeftClick(&button);
    EXPECT_EQ(clicks, 1);
}

TEST(RibbonApplicationMenu, OffersNothing) {
    Ribbon ribbon;
    RibbonApplicationMenu* menu = ribbon.ApplicationMenu();
    menu->SetCaption("File");
    EXPECT_EQ(menu->ContentSize(), QSize(527, 79));
    for (QAction* action : menu->actions())
        EXPECT_FALSE(action->isEnabled());
}

TEST(RibbonTextBox, TellsEditsFromSetsAndLetsHandlersCancelTheEndOfEditing) {
    QWidget host;
    auto* box = new RibbonTextBox(&host);
    box->SetHintText("Search");
    box->SetShowHint(true);
    QStringList edits;
    QStringList sets;
    // Typed text raises EditTextChanged and text set by code raises TextBoxTextChanged. Keeping a
    // list for each shows that neither source also raises the other's signal.
    QObject::connect(box, &RibbonTextBox::EditTextChanged, [&](const QString& t) { edits << t; });
    QObject::connect(box, &RibbonTextBox::TextBoxTextChanged, [&](const QString& t) { sets << t; });
    host.show();
    EXPECT_EQ(box->Edit()->placeholderText(), "Search");

    box->StartEdit();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(box->Edit(), &key);
    EXPECT_EQ(edits, QStringList{"a"});
    EXPECT_EQ(box->GetInputText(), "a");
    EXPECT_TRUE(sets.isEmpty());

    int asked = 0;
    // The handler answers through the pointer: with *cancel set to true, Return asks once and the
    // box stays in edit mode.
    QObject::connect(box, &RibbonTextBox::EditEnding, [&](bool* cancel) {
        ++asked;
        *cancel = true;
    });
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(box->Edit(), &enter);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(box->IsEditing());

    // The cancelling handler is still connected, yet a direct EndEdit call ends the edit: the
    // handler can hold back the Return key, but not this call.
    box->EndEdit();
    EXPECT_FALSE(box->IsEditing());
    box->SetTextBoxText("");
    EXPECT_EQ(sets, QStringList{""});
    EXPECT_EQ(edits, QStringList{"a"});
    EXPECT_EQ(box->GetInputText(), "");
}

TEST(RibbonDialogForm, HeaderContentAndButtonBarFillTheClientArea) {
    RibbonDialogForm dialog;
    dialog.resize(437, 280);
    dialog.show();
    QCoreApplication::processEvents();
    // The three parts stack without gap or overlap: 70 + 157 + 53 = 280, the height of the dialog.
    EXPECT_EQ(dialog.Header()->geometry(), QRect(0, 0, 437, 70));
    EXPECT_EQ(dialog.ContentPanel()->geometry(), QRect(0, 70, 437, 157));
    EXPECT_EQ(dialog.ButtonBar()->geometry(), QRect(0, 227, 437, 53));
    EXPECT_EQ(dialog.ButtonBar()->ButtonPanel()->pos(), QPoint(184, 0));
    const QRect ok = dialog.ButtonBar()->OkButton()->geometry();
    const QRect cancel = dialog.ButtonBar()->CancelButton()->geometry();
    EXPECT_LT(ok.right(), cancel.left());
    EXPECT_LE(cancel.right(), DialogButtonBar::kButtonPanelWidth);
}

TEST(RibbonDialogForm, OkRunsTheWindowsHandlerBeforeClosingAndOtherWaysCancel) {
    struct Case {
        const char* name;
        std::function<void(RibbonDialogForm&)> end;
        DialogResult expected;
    };
    const Case cases[] = {
        {"OK", [](RibbonDialogForm& d) { LeftClick(d.ButtonBar()->OkButton()); }, DialogResult::OK},
        {"Cancel", [](RibbonDialogForm& d) { LeftClick(d.ButtonBar()->CancelButton()); },
         DialogResult::Cancel},
        {"Escape",
         [](RibbonDialogForm& d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&d, &escape);
         },
         DialogResult::Cancel},
        {"window closed", [](RibbonDialogForm& d) { d.close(); }, DialogResult::Cancel},
        {"Return presses the default button",
         [](RibbonDialogForm& d) {
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QCoreApplication::sendEvent(d.ContentPanel(), &enter);
         },
         DialogResult::OK},
        {"Return presses the focused button",
         [](RibbonDialogForm& d) {
             d.ButtonBar()->CancelButton()->setFocus();
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QCoreApplication::sendEvent(d.ButtonBar()->CancelButton(), &enter);
         },
         DialogResult::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RibbonDialogForm dialog;
        dialog.resize(437, 280);
        bool openDuringOk = false;
        int okRuns = 0;
        QObject::connect(dialog.ButtonBar()->OkButton(), &QAbstractButton::clicked, [&] {
            ++okRuns;
            // Sampled while the click is being handled: the dialog must still be visible and modal
            // when a window's own OK code runs, and may close only afterwards.
            openDuringOk = dialog.isVisible() && dialog.IsRunningModal();
        });
        // ShowDialog blocks until the dialog ends, so the ending action is queued beforehand and
        // runs from the dialog's event loop. With the dialog as context, the timer is dropped if
        // the dialog is destroyed first.
        QTimer::singleShot(0, &dialog, [&] { c.end(dialog); });
        EXPECT_EQ(dialog.ShowDialog(), c.expected);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(okRuns, c.expected == DialogResult::OK ? 1 : 0);
        if (okRuns) {
            EXPECT_TRUE(openDuringOk);
        }
    }
}

TEST(RibbonDialogForm, HeaderKeepsTitleDescriptionAndImage) {
    RibbonDialogForm dialog;
    QPixmap image(64, 64);
    image.fill(Qt::red);
    dialog.Header()->SetTitle("Capture region");
    dialog.Header()->SetDescription("Press the keys for Capture region.");
    dialog.Header()->SetImage(image);
    EXPECT_EQ(dialog.Header()->Title(), "Capture region");
    EXPECT_EQ(dialog.Header()->Description(), "Press the keys for Capture region.");
    dialog.resize(437, 280);
    dialog.show();
    QCoreApplication::processEvents();
    const QImage shot = dialog.Header()->grab().toImage();
    // The point is x = 437 - 8 - 32 = 397 and y = 35, half of the header's 70 pixels, and must
    // fall inside the image at the right. Image pixels equal widget coordinates only at a device
    // pixel ratio of 1.
    EXPECT_EQ(shot.pixelColor(437 - 8 - 32, 35), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(200, 66), RibbonThemeManager::ColorTable().HeaderBackground);
}

TEST_F(RibbonTheme, ChangeReachesRegisteredAdaptersSubscribersAndStyledWidgets) {
    std::vector<StyleCall> calls;
    auto target = std::make_unique<QWidget>();
    RibbonThemeManager::Register(std::make_unique<RecordingAdapter>(target.get(), &calls));
    ASSERT_EQ(calls.size(), 1u); // registration applies the scheme in force
    EXPECT_EQ(calls[0].style, RibbonStyle::Default);

    int notices = 0;
    QObject context;
    RibbonThemeManager::SubscribeStyleChanged([&] { ++notices; }, &context);
    QWidget styled;
    RibbonThemeManager::ApplyTo(&styled);
    // Neither registered nor passed to ApplyTo, because a form has to follow the scheme by itself.
    RibbonForm form;

    RibbonThemeManager::SetCurrentStyle(RibbonStyle::LightBlue);
    const QColor blue = RibbonThemeManager::FormBackColor();
    // Makes sure that the two schemes differ in this colour; otherwise the comparisons with blue
    // below could pass without any change.
    EXPECT_NE(blue, RibbonColorTable::ForStyle(RibbonStyle::Default).FormBackground);
    EXPECT_EQ(blue, RibbonThemeManager::ColorTable().FormBackground);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].style, RibbonStyle::LightBlue);
    EXPECT_EQ(calls[1].background, blue); // the base step ran before the adapter's own
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(styled.palette().color(QPalette::Window), blue);
    EXPECT_EQ(form.palette().color(QPalette::Window), blue);

    // A value outside the schemes changes nothing; a gone target is dropped, not called.
    RibbonThemeManager::SetCurrentStyle(static_cast<RibbonStyle>(14));
    EXPECT_EQ(RibbonThemeManager::CurrentStyle(), RibbonStyle::LightBlue);
    EXPECT_EQ(notices, 1);
    target.reset();
    RibbonThemeManager::SetCurrentStyle(RibbonStyle::Default);
    // The log stays at 2 entries while notices rises to 2, so the change did take place and only
    // the adapter of the deleted target was skipped.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(notices, 2);
}

TEST_F(RibbonTheme, StatusStripAndPanelsPaintInTheSchemesColours) {
    RibbonThemeManager::SetCurrentStyle(RibbonStyle::LightBlue);
    const RibbonColorTable& t = RibbonThemeManager::ColorTable();
    RibbonStatusStrip strip;
    strip.resize(200, RibbonStatusStrip::kHeight);
    const QImage stripShot = strip.grab().toImage();
    EXPECT_EQ(stripShot.pixelColor(100, 0), t.BorderSet.Border);
    EXPECT_EQ(stripShot.pixelColor(100, 10), t.StatusStripBackground);

    RibbonStyledButton button("Clear");
    button.SetAccentColor(Qt::yellow);
    button.resize(63, 23);
    button.setDown(true);
    const QImage pressed = button.grab().toImage();
    // darker(112) divides the brightness by 1.12, so yellow (255, 255, 0) becomes about (228, 228,
    // 0). Comparing rgb() brings both sides to 8 bits a channel; QColor holds 16, so the computed
    // colour need not equal one read from a pixel.
    EXPECT_EQ(pressed.pixelColor(3, 11).rgb(), QColor(Qt::yellow).darker(112).rgb());
}
