/*
 * Drives ScreenOverlayForm through its life: construction over a given monitor layout, first
 * paint, mouse and key input, closing, and the refusal to show when it cannot paint. The overlay
 * takes its geometry and screenshot while it is constructed, so layout and pointer position must
 * be set before that, and a replaced screenshot must go in before the show. Input is mostly sent
 * straight to the widgets as synthetic events, and results are read from the overlay's open state:
 * its elements, recorded repaints, images and dialog result.
 */
#include "OverlayTestSupport.h"
#include "tests/support/DescriptorHog.h"
#include "tests/support/ModalDriver.h"

#include "capture/Resources.h"
#include "capture/overlay/CrosshairElement.h"
#include "capture/overlay/InfoBalloon.h"
#include "capture/overlay/MagnifierLens.h"
#include "capture/overlay/OverlayResources.h"
#include "capture/overlay/WindowHighlightElement.h"
#include "platform/x11/ScreenCapture.h"
#include "tests/support/Wait.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QCursor>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <typeinfo>

using namespace capture;
using capture::testing::MonitorLayout;
using capture::testing::RecordingOverlay;
using platform::forms::DialogResult;
using platform::x11::Monitor;
using platform::x11::ScreenCapture;

namespace {

enum class Tool { RegionEditor, Protractor, ColorPicker };

// Builds the element set of each full-desktop tool the way that tool does.
class ToolOverlay : public RecordingOverlay {
public:
    // The order of the calls is the order of the element list, and with it the paint order that
    // the first test expects. A call with false still adds its element, only hidden: the region
    // editor shows neither crosshair nor lens, yet both are in its list.
    explicit ToolOverlay(Tool tool) {
        switch (tool) {
        case Tool::RegionEditor:
            ShowCrosshair(false);
            ShowMagnifier(false);
            AddElement(std::make_unique<WindowHighlightElement>());
            ShowInfoBalloon(QStringLiteral("tip"), false);
            break;
        case Tool::Protractor:
            ShowInfoBalloon(QStringLiteral("tip"), true);
            ShowMagnifier(true);
            ShowCrosshair(false);
            break;
        case Tool::ColorPicker:
            ShowInfoBalloon(QStringLiteral("tip"), true);
            ShowMagnifier(true);
            ShowCrosshair(true);
            break;
        }
    }
    using ScreenOverlayForm::WriteImageFile;
};

// Delivers the move synchronously, without moving the real pointer. Local and global position are
// kept consistent, so a handler may read either one.
void MoveMouse(QWidget& widget, QPoint p) {
    QMouseEvent move(QEvent::MouseMove, p, widget.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
}

std::vector<std::string> Kinds(const ScreenOverlayForm& overlay) {
    std::vector<std::string> kinds;
    for (const auto& e : overlay.elements) {
        // typeid gives the dynamic type only for an object, not for a pointer to it. The match is
        // exact, so a class derived from one of these would count as "other".
        const OverlayElement& element = *e;
        if (typeid(element) == typeid(InfoBalloon))
            kinds.push_back("balloon");
        else if (typeid(element) == typeid(MagnifierLens))
            kinds.push_back("lens");
        else if (typeid(element) == typeid(CrosshairElement))
            kinds.push_back("crosshair");
        else if (typeid(element) == typeid(WindowHighlightElement))
            kinds.push_back("highlight");
        else
            kinds.push_back("other");
    }
    return kinds;
}

} // namespace

TEST(ScreenOverlayForm, ToolsPaintAndFollowTheMouseInTheirOwnOrder) {
    MonitorLayout layout({{QRect(0, 0, 1600, 900), QRect(0, 0, 1600, 900), true}});
    const QPoint pointer(500, 300);
    // Right of and above the pointer at (500, 300): x 509 to 710, y 209 to 290.
    const QRect balloonRepaint(509, 209, 202, 82);
    // The 114 by 129 zoom frame grown by one pixel on each side. Without that margin the lens ends
    // 15 pixels left of the pointer and starts 15 below it, clear of the balloon.
    const QRect lensRepaint(370, 314, 116, 131);
    // The whole 1600 by 900 client area with the same one-pixel margin, since the crosshair's
    // bounds are the full client area.
    const QRect crosshairRepaint(-1, -1, 1602, 902);
    struct Case {
        const char* name;
        Tool tool;
        std::vector<std::string> paintOrder;
        QList<QRect> repaintsOnMove; // in the order the elements were moved
    };
    // A hidden element must not repaint on a move: the region editor records nothing, the
    // protractor nothing for its crosshair.
    const Case cases[] = {
        {"region editor", Tool::RegionEditor, {"crosshair", "lens", "highlight", "balloon"}, {}},
        {"protractor", Tool::Protractor, {"balloon", "lens", "crosshair"}, {balloonRepaint, lensRepaint}},
        {"colour picker",
         Tool::ColorPicker,
         {"balloon", "lens", "crosshair"},
         {balloonRepaint, lensRepaint, crosshairRepaint}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolOverlay overlay(c.tool);
        overlay.MakeHandle();
        EXPECT_EQ(Kinds(overlay), c.paintOrder);
        for (const auto& e : overlay.elements)
            EXPECT_EQ(e->ownerForm, &overlay);
        ASSERT_TRUE(overlay.crosshair && overlay.magnifier && overlay.infoBalloon);
        EXPECT_EQ(overlay.crosshair->Bounds(), overlay.ClientBounds());
        EXPECT_EQ(overlay.magnifier->SourceSize(), QSize(10, 10));
        EXPECT_EQ(overlay.infoBalloon->Text(), QStringLiteral("tip"));

        // Drops what construction and handle creation recorded. The list is then compared as a
        // whole, so an extra, missing or swapped repaint fails.
        overlay.repaints->clear();
        MoveMouse(overlay, pointer);
        EXPECT_EQ(*overlay.repaints, c.repaintsOnMove);
    }
}

// The crosshair starts where the pointer is, before any move, in every tool that shows one.
TEST(ScreenOverlayForm, TheCrosshairStartsAtThePointer) {
    MonitorLayout layout({{QRect(0, 0, 1600, 900), QRect(0, 0, 1600, 900), true}});
    const QPoint pointer(700, 420);
    // Must come before the overlays are built, because no mouse event follows that could correct
    // the crosshair's centre.
    QCursor::setPos(pointer);
    ASSERT_EQ(QCursor::pos(), pointer) << "the platform keeps no pointer position";
    for (Tool tool : {Tool::RegionEditor, Tool::Protractor, Tool::ColorPicker}) {
        SCOPED_TRACE(int(tool));
        ToolOverlay overlay(tool);
        ASSERT_TRUE(overlay.crosshair);
        EXPECT_EQ(overlay.crosshair->Center(), overlay.mapFromGlobal(pointer));
    }
}

TEST(ScreenOverlayForm, CoversTheVirtualDesktopWhereverItsCornerLies) {
    struct Case {
        const char* name;
        QList<Monitor> monitors;
        QRect desktop;
    };
    // In the second layout the height is 768 + 1080 = 1848, while the upper monitor's x range, 200
    // to 1224, lies within the primary's and leaves the width at 1920.
    const Case cases[] = {
        {"monitor left of the primary",
         {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), true},
          {QRect(-1280, 56, 1280, 1024), QRect(-1280, 56, 1280, 1024), false}},
         QRect(-1280, 0, 3200, 1080)},
        {"monitor above the primary",
         {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), true},
          {QRect(200, -768, 1024, 768), QRect(200, -768, 1024, 768), false}},
         QRect(0, -768, 1920, 1848)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonitorLayout layout(c.monitors);
        ASSERT_EQ(ScreenCapture::GetVirtualScreenBounds(), c.desktop);
        ScreenOverlayForm overlay;
        EXPECT_EQ(overlay.geometry(), c.desktop);
        EXPECT_EQ(overlay.screenOrigin, c.desktop.topLeft());
        EXPECT_EQ(overlay.ClientBounds(), QRect(QPoint(0, 0), c.desktop.size()));
        EXPECT_EQ(overlay.screenImage.size(), c.desktop.size());
        EXPECT_EQ(overlay.screenImage.format(), QImage::Format_RGB32);
        // Client (0, 0) is the top-left corner of the monitors' bounding box.
        EXPECT_EQ(overlay.mapToGlobal(QPoint(0, 0)), c.desktop.topLeft());
        // For the first layout this is global (20, 70), for the second (1300, -698); mixing up the
        // two coordinate systems shows in either.
        const QPoint client(1300, 70);
        EXPECT_EQ(overlay.mapToGlobal(client), client + overlay.screenOrigin);
    }
}

TEST(ScreenOverlayForm, EscapeAloneCancelsAndOnlyWhenTheOverlayHasTheFocus) {
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool childFocused;
        bool closes;
    };
    const Case cases[] = {
        {"Escape", Qt::NoModifier, false, true},
        {"Shift+Escape", Qt::ShiftModifier, false, false},
        {"Ctrl+Escape", Qt::ControlModifier, false, false},
        {"Alt+Escape", Qt::AltModifier, false, false},
        {"Escape in a text box", Qt::NoModifier, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingOverlay overlay;
        auto* box = new QLineEdit(&overlay);
        overlay.show();
        // Qt hands a key that a child ignores on to its parent, so an Escape pressed in the text
        // box can still reach the overlay, which then has to leave it alone.
        QWidget* target = c.childFocused ? static_cast<QWidget*>(box) : &overlay;
        target->setFocus();
        // focusWidget() names the window's focus target even if the window is not active, so the
        // test needs no activation by a window manager.
        ASSERT_EQ(overlay.focusWidget(), target);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, c.modifiers);
        QCoreApplication::sendEvent(target, &press);
        EXPECT_EQ(!overlay.isVisible(), c.closes);
        EXPECT_EQ(overlay.DialogResult(), c.closes ? DialogResult::Cancel : DialogResult::None);
        overlay.close();
    }
}

TEST(ScreenOverlayForm, ClosingReleasesEverythingAndLaterPaintsDrawNothing) {
    ToolOverlay overlay(Tool::ColorPicker);
    overlay.resize(200, 150);
    ASSERT_FALSE(overlay.screenImage.isNull());
    // constBits() does not detach, so equal pointers prove shared pixels; bits() could make a copy
    // and spoil the comparison.
    ASSERT_EQ(overlay.magnifier->Image.constBits(), overlay.screenImage.constBits())
        << "the lens shows the frozen screenshot itself, not a copy";
    // Inside the 200 by 150 area, so a crosshair still drawn after closing would show up in the
    // render.
    overlay.crosshair->SetCenter(QPoint(50, 50));

    // Marks untouched pixels: whatever still has this colour after a render was not painted.
    const QColor fill(255, 0, 255);
    auto render = [&] {
        QImage image(overlay.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(fill);
        // The empty flags leave out window background and child widgets, which would otherwise
        // cover the fill colour even when paintEvent draws nothing.
        overlay.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    };
    const QImage before = render();
    EXPECT_NE(before.pixelColor(10, 10), fill) << "the screenshot is painted while open";

    // The result is read right after the first close. The two further calls check that closing an
    // already closed overlay does no harm.
    overlay.AcceptAndClose();
    EXPECT_EQ(overlay.DialogResult(), DialogResult::OK);
    overlay.CancelAndClose();
    overlay.close();
    EXPECT_TRUE(overlay.screenImage.isNull());
    EXPECT_EQ(overlay.elements.size(), 3u) << "elements are disposed, not removed";
    for (const auto& e : overlay.elements)
        EXPECT_TRUE(e->IsDisposed());
    // The lens shares the screenshot's pixels, so the memory is freed only once both images have
    // let go.
    EXPECT_TRUE(overlay.magnifier->Image.isNull());

    QImage expected(overlay.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(fill);
    EXPECT_EQ(render(), expected) << "neither screenshot nor crosshair after close";
}

namespace {
class PaintCountingOverlay : public ScreenOverlayForm {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ScreenOverlayForm::paintEvent(event);
        // Counted after the base class has painted, so a count above 0 means a finished frame.
        ++paints;
    }
};
} // namespace

// The first frame in the window's store, made and faulted in before the grab, is the screenshot
// pixel for pixel; the focus coming and going repaints nothing.
TEST(ScreenOverlayForm, FirstFrameIsTheScreenshotAndFocusChangesRepaintNothing) {
    PaintCountingOverlay overlay;
    ASSERT_FALSE(overlay.size().isEmpty());
    // Neighbouring pixels differ, so a shift by one pixel would be noticed. Pixel (40, 60), for
    // example, is 280 % 256 = 24, 300 % 256 = 44 and 100.
    QImage desktop(overlay.size(), QImage::Format_RGB32);
    for (int y = 0; y < desktop.height(); ++y)
        for (int x = 0; x < desktop.width(); ++x)
            desktop.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x + y) % 256));
    overlay.screenImage = desktop;
    overlay.show();
    ASSERT_TRUE(testing_support::WaitUntil([&] { return overlay.paints > 0; }));
    // Reads what the window really holds instead of rendering anew. The cast works only where the
    // backing store paints into a QImage, as raster platforms do.
    const auto* store = dynamic_cast<const QImage*>(overlay.backingStore()->paintDevice());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->convertToFormat(QImage::Format_RGB32), desktop);

    // A condition that is never true makes the wait last its full time, so paints still pending
    // from the show are in before the count is taken.
    testing_support::WaitUntil([] { return false; }, 100);
    const int painted = overlay.paints;
    // QWidget's default focus handlers ask for an update on widgets that accept focus; such a
    // request is painted later, hence the second wait before counting.
    for (const QEvent::Type type : {QEvent::FocusOut, QEvent::FocusIn, QEvent::FocusOut, QEvent::FocusIn}) {
        QFocusEvent focus(type, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(&overlay, &focus);
    }
    testing_support::WaitUntil([] { return false; }, 200);
    EXPECT_EQ(overlay.paints, painted) << "a focus change repainted the overlay";
    overlay.CancelAndClose();
}

TEST(ScreenOverlayForm, WriteImageFileHandsFailuresToTheCaller) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ToolOverlay overlay(Tool::Protractor);
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(qRgb(10, 120, 230));

    // One file gets its format from the suffix, the other from the argument, against a suffix that
    // names no image format.
    const QString byName = dir.filePath(QStringLiteral("by-name.png"));
    const QString byFormat = dir.filePath(QStringLiteral("by-format.data"));
    EXPECT_TRUE(overlay.WriteImageFile(image, byName).ok());
    EXPECT_TRUE(overlay.WriteImageFile(image, byFormat, platform::drawing::ImageFormat::Png).ok());
    for (const QString& path : {byName, byFormat}) {
        SCOPED_TRACE(path.toStdString());
        // Naming the format forces a PNG decode, which proves the content of the ".data" file
        // whatever its name says.
        QImage back(path, "PNG");
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
    }

    const platform::Status unknown = overlay.WriteImageFile(image, dir.filePath(QStringLiteral("x.nope")));
    EXPECT_FALSE(unknown.ok());
    EXPECT_FALSE(unknown.message().isEmpty());
    // The format is valid here, so the failure comes from the missing directory and not from the
    // format lookup.
    const platform::Status unwritable = overlay.WriteImageFile(
        image, dir.filePath(QStringLiteral("missing/dir/x.png")), platform::drawing::ImageFormat::Png);
    EXPECT_FALSE(unwritable.ok());
    EXPECT_FALSE(unwritable.message().isEmpty());
}

TEST(Resources, ZoomFrameHasItsFixedSizeAndAnOpaqueViewingArea) {
    const QImage& frame = Resources::Zoom();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.size(), QSize(114, 129));
    EXPECT_EQ(qAlpha(frame.pixel(58, 56)), 255);
    EXPECT_GT(qGray(frame.pixel(57, 118)), 200) << "light caption plate for the black caption";
    // The same address twice: the frame is kept and handed out by reference, not built for each
    // call.
    EXPECT_EQ(&Resources::Zoom(), &Resources::Zoom());
}

// An overlay that could not paint would cover the desktop for good: without a picture or the
// descriptors its window needs it stays off screen, its run ends and the user is told why.
TEST(ScreenOverlayForm, WithoutWhatItNeedsToPaintItStaysOffScreenAndSaysWhy) {
    // A null told means that the overlay is expected on screen and no message may appear.
    struct Case {
        const char* what;
        bool fewDescriptors;
        bool noPicture;
        bool nativeWindow; // made before the show, as some tools do
        const char* told;
    };
    const Case cases[] = {{"few descriptors left", true, false, false, "file descriptors"},
                          {"few descriptors, native window made", true, false, true, "file descriptors"},
                          {"no picture of the screen", false, true, false, "no picture"},
                          {"all there", false, false, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingOverlay form;
        if (c.noPicture)
            form.screenImage = QImage();
        if (c.nativeWindow)
            form.MakeHandle();
        struct ShowSpy : QObject {
            bool shown = false;
            bool eventFilter(QObject*, QEvent* event) override {
                // Latched, because the form is hidden again by the time it is checked. Returning
                // false lets the event go on to the form.
                shown = shown || event->type() == QEvent::Show;
                return false;
            }
        } spy;
        form.installEventFilter(&spy);
        QString told;
        // Has to be armed before ShowDialog, which blocks until the run ends; without it nobody
        // would close the message box. Other modal widgets are left alone.
        testing_support::WhenModalShown([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                told = box->text();
                box->close();
            }
        });
        // Ends the run of an overlay that did come on screen.
        QTimer::singleShot(1500, &form, [&] { form.CancelAndClose(); });
        // Optional so that it starts just before the show, after the form is built, and can be let
        // go before the checks.
        std::optional<testing_support::DescriptorHog> hog;
        if (c.fewDescriptors) {
            // The message box needs descriptors too and is expected to appear, so the count starts
            // from kMessageDescriptors instead of zero.
            hog.emplace(OverlayResources::kMessageDescriptors + 2);
            ASSERT_TRUE(hog->Exhausted());
        }
        const DialogResult result = form.ShowDialog();
        hog.reset();
        // Cancel in each case: either the refused show gives it or the timer's CancelAndClose
        // does. Only the spy and the message text tell the two apart.
        EXPECT_EQ(result, DialogResult::Cancel);
        EXPECT_EQ(spy.shown, c.told == nullptr);
        if (c.told)
            EXPECT_TRUE(told.contains(QLatin1String(c.told))) << qPrintable(told);
        else
            EXPECT_TRUE(told.isEmpty()) << qPrintable(told);
    }
}
