/*
 * Checks the overlay elements in three ways: the rectangles they ask to repaint, the geometry they
 * compute and the pixels they paint. For repaints, a RecordingOverlay with a native handle owns
 * the element, and its list is cleared after the setup so that only the tested step is compared.
 * Geometry and painting need no window: a free-standing element gets its bounds or centre and is
 * read directly or painted into a QImage. The last two tests depend on the event loop, for
 * repaints asked for by another thread and for animated moves.
 */
#include "OverlayTestSupport.h"
#include "tests/support/Wait.h"

#include "capture/overlay/CrossLines.h"
#include "capture/overlay/CrosshairElement.h"
#include "capture/overlay/InfoBalloon.h"
#include "capture/overlay/MagnifierLens.h"
#include "capture/overlay/SizeLabelElement.h"
#include "capture/overlay/WindowHighlightElement.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace capture;
using capture::testing::RecordingOverlay;
using testing_support::WaitUntil;

namespace {

// The fills used here are opaque, so premultiplied storage holds the same channel values as the
// plain colours the checks name.
QImage Canvas(QColor fill, QSize size = QSize(300, 300)) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

QRgb Px(const QImage& image, int x, int y) {
    return image.pixel(x, y);
}

} // namespace

// A repaint covers the element's bounds grown by one pixel on every side, so (0, 0, 10, 10) asks
// for (-1, -1, 12, 12). A visible move asks once for the old and new places together: a and b
// unite to (0, 0, 30, 10), which grows to (-1, -1, 32, 12).
TEST(OverlayElement, InvalidatesOnlyWhatChanged) {
    const QRect a(0, 0, 10, 10);
    const QRect b(20, 0, 10, 10);
    struct Case {
        const char* name;
        std::function<void(OverlayElement&)> setup; // not recorded
        std::function<void(OverlayElement&)> action;
        QList<QRect> expected;
    };
    const Case cases[] = {
        {"same bounds", [&](auto& e) { e.SetBounds(a); }, [&](auto& e) { e.SetBounds(a); }, {}},
        {"same visibility", [&](auto& e) { e.SetBounds(a); }, [](auto& e) { e.SetVisible(true); }, {}},
        {"visible move repaints one union",
         [&](auto& e) { e.SetBounds(a); },
         [&](auto& e) { e.SetBounds(b); },
         {QRect(-1, -1, 32, 12)}},
        {"hidden move repaints nothing",
         [&](auto& e) {
             // Bounds are set before hiding, so the element has a real area and only its hidden
             // state can explain the missing repaint.
             e.SetBounds(a);
             e.SetVisible(false);
         },
         [&](auto& e) { e.SetBounds(b); },
         {}},
        {"showing repaints the new rectangle",
         [&](auto& e) {
             // The move happens while hidden, so showing must repaint b alone; the old place was
             // already repainted by the hiding.
             e.SetBounds(a);
             e.SetVisible(false);
             e.SetBounds(b);
         },
         [](auto& e) { e.SetVisible(true); },
         {QRect(19, -1, 12, 12)}},
        {"hiding repaints the old rectangle",
         [&](auto& e) { e.SetBounds(a); },
         [](auto& e) { e.SetVisible(false); },
         {QRect(-1, -1, 12, 12)}},
        {"Invalidate ignores visibility",
         [&](auto& e) {
             // Invalidate repaints even a hidden element, whereas InvalidateIfVisible in the next
             // case does not.
             e.SetBounds(a);
             e.SetVisible(false);
         },
         [](auto& e) { e.Invalidate(); },
         {QRect(-1, -1, 12, 12)}},
        {"InvalidateIfVisible on a hidden element",
         [&](auto& e) {
             e.SetBounds(a);
             e.SetVisible(false);
         },
         [](auto& e) { e.InvalidateIfVisible(); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh overlay for each case keeps bounds and visibility from leaking into the next
        // one. The handle is needed because an overlay without a native window records no
        // repaints.
        RecordingOverlay overlay;
        overlay.MakeHandle();
        OverlayElement* element = overlay.AddElement(std::make_unique<OverlayElement>());
        c.setup(*element);
        // Drops what adding the element and the setup asked for, leaving only the action's
        // repaints.
        overlay.repaints->clear();
        c.action(*element);
        EXPECT_EQ(*overlay.repaints, c.expected);
    }
}

TEST(OverlayElement, CentreSettersRepaintOnlyOnChange) {
    RecordingOverlay overlay;
    overlay.MakeHandle();
    auto* balloon = overlay.AddElement(std::make_unique<InfoBalloon>());
    auto* lens = overlay.AddElement(std::make_unique<MagnifierLens>());
    // The lens is placed relative to its source rectangle, so the source size must be known before
    // the centre is set.
    lens->SetSourceSize(QSize(10, 10));
    auto* cross = overlay.AddElement(std::make_unique<CrosshairElement>());
    cross->SetBounds(QRect(0, 0, 400, 300));
    overlay.repaints->clear();

    balloon->SetCenter(QPoint(500, 300));
    lens->SetCenter(QPoint(500, 300));
    cross->SetCenter(QPoint(50, 60));
    // Each rectangle is the new bounds grown by one pixel, such as (510, 210, 200, 80) to (509,
    // 209, 202, 82) for the balloon. The crosshair's bounds do not follow its centre, so it
    // repaints its whole area.
    EXPECT_EQ(*overlay.repaints,
              (QList<QRect>{QRect(509, 209, 202, 82), QRect(370, 314, 116, 131), QRect(-1, -1, 402, 302)}));
    overlay.repaints->clear();
    // The same centres again must add nothing, or a pointer that stays still would keep causing
    // repaints.
    balloon->SetCenter(QPoint(500, 300));
    lens->SetCenter(QPoint(500, 300));
    cross->SetCenter(QPoint(50, 60));
    // SetText keeps the text without asking for a repaint; a caller that wants it on screen at
    // once must invalidate the balloon itself.
    balloon->SetText(QStringLiteral("stored only"));
    EXPECT_TRUE(overlay.repaints->isEmpty());
    EXPECT_EQ(balloon->Text(), QStringLiteral("stored only"));
}

TEST(OverlayElement, WithoutOwnerOrWindowSettersWorkAndRepaintNothing) {
    // With no owner there is nowhere to send a repaint, yet bounds and visibility must still be
    // updated.
    InfoBalloon orphan;
    orphan.SetCenter(QPoint(500, 300));
    orphan.SetVisible(false);
    EXPECT_EQ(orphan.Bounds(), QRect(510, 210, 200, 80));
    EXPECT_FALSE(orphan.Visible());

    RecordingOverlay overlay;
    // Here the owner exists but has no native window, the other case in which a repaint request
    // must be dropped quietly.
    overlay.DropHandle();
    ASSERT_EQ(overlay.windowHandle(), nullptr);
    auto* element = overlay.AddElement(std::make_unique<OverlayElement>());
    EXPECT_EQ(element->ownerForm, &overlay);
    element->SetBounds(QRect(1, 2, 3, 4));
    element->SetVisible(false);
    element->SetVisible(true);
    element->Invalidate();
    EXPECT_EQ(element->Bounds(), QRect(1, 2, 3, 4));
    EXPECT_TRUE(overlay.repaints->isEmpty());
}

TEST(OverlayElement, BalloonAndLensGeometry) {
    struct Case {
        QPoint pointer;
        QRect balloon;
        QRect lens, lensRect, captionRect;
    };
    // The loupe's left edge is 124 (114 + 10) left of the 10 x 10 source's left edge, its top
    // 10 below the source's bottom edge; nothing is clamped to the desktop.
    const Case cases[] = {
        {{500, 300}, {510, 210, 200, 80}, {371, 315, 114, 129}, {380, 322, 98, 98}, {402, 428, 53, 10}},
        {{5, 5}, {15, -85, 200, 80}, {-124, 20, 114, 129}, {-115, 27, 98, 98}, {-93, 133, 53, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pointer.x() << "," << c.pointer.y());
        InfoBalloon balloon;
        balloon.SetCenter(c.pointer);
        // The balloon sits 10 right of the pointer and its bottom edge 10 above it: 300 - 10 - 80
        // = 210. Near the top of the screen this gives a negative y, 5 - 90 = -85.
        EXPECT_EQ(balloon.Bounds(), c.balloon);

        MagnifierLens lens;
        EXPECT_EQ(lens.Size(), QSize(114, 129));
        lens.SetSourceSize(QSize(10, 10));
        lens.SetCenter(c.pointer);
        // The source is centred on the pointer: (500, 300) gives (495, 295, 10, 10), from which
        // the frame's place follows as 495 - 124 = 371 and 295 + 10 + 10 = 315.
        EXPECT_EQ(lens.SourceRect(), QRect(c.pointer - QPoint(5, 5), QSize(10, 10)));
        EXPECT_EQ(lens.Bounds(), c.lens);
        EXPECT_EQ(lens.SourceRect().x() - lens.Bounds().x(), 124);
        EXPECT_EQ(lens.Bounds().y() - (lens.SourceRect().y() + 10), 10);
        // The viewing area and the caption keep fixed offsets from the frame's corner, (9, 7) and
        // (31, 113): 371 + 9 = 380 and 428 - 315 = 113.
        EXPECT_EQ(lens.LensRect(), c.lensRect);
        EXPECT_EQ(lens.CaptionRect(), c.captionRect);
    }
}

TEST(OverlayElement, SizeLabelPlacementEdges) {
    const QRect container(0, 0, 1000, 800);
    // The label's size depends on the text and font, not on the place, so one probe serves every
    // case with a 50 x 40 target.
    const QSize probe = SizeLabelElement::LabelRect(QRect(100, 100, 50, 40), container).size();
    const QSize text = QFontMetrics(SizeLabelElement::LabelFont())
                           .size(Qt::TextSingleLine, SizeLabelElement::FormatSize(QSize(50, 40)));
    ASSERT_EQ(probe, text + QSize(5, 5));
    // The font differs between machines, so the edge cases are built from the measured width and
    // height instead of fixed numbers.
    const int w = probe.width(), h = probe.height();

    struct Case {
        const char* name;
        QPoint at; // top-left of a 50 x 40 rectangle
        QPoint expected;
    };
    // The label normally starts 2 right of the target and ends 5 above it. At x = 1000 - 3 - w its
    // right end is 999 and it stays; one pixel further it would reach 1000, so it moves back to
    // end at 997. At y = 5 + h its top is exactly 0; one pixel less would give -1, so it goes 5
    // below the target's top edge instead.
    const Case cases[] = {
        {"room above and to the right", {100, 100}, {102, 100 - h - 5}},
        {"right edge just fits", {1000 - 3 - w, 100}, {1000 - 3 - w + 2, 100 - h - 5}},
        {"one pixel more is pushed left", {1000 - 3 - w + 1, 100}, {1000 - w - 3, 100 - h - 5}},
        {"top edge just fits", {100, 5 + h}, {102, 0}},
        {"one pixel less goes inside", {100, 5 + h - 1}, {102, 5 + h - 1 + 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect target(c.at, QSize(50, 40));
        EXPECT_EQ(SizeLabelElement::LabelRect(target, container), QRect(c.expected, probe));

        SizeLabelElement element;
        // The container must be set before the target, because the bounds checked below are worked
        // out from both.
        element.ContainerBounds = container;
        element.SetTargetRectangle(target);
        EXPECT_EQ(element.Bounds(), QRect(c.expected, probe));
    }
    EXPECT_EQ(SizeLabelElement::FormatSize(QSize(50, 40)), QStringLiteral("50 \u00d7 40"));
}

TEST(OverlayElement, SizeLabelDrawPaintsTheLabelAtItsPlace) {
    QImage image = Canvas(Qt::white, QSize(400, 300));
    const QRect target(100, 150, 80, 60);
    const QRect label = SizeLabelElement::LabelRect(target, image.rect());
    {
        // The inner block ends the painter, so drawing is finished before the pixels are read.
        QPainter g(&image);
        SizeLabelElement::Draw(g, target, image.rect());
    }
    // Black body (left of the centred text), white around it.
    EXPECT_EQ(Px(image, label.x() + 2, label.center().y()), qRgb(0, 0, 0));
    EXPECT_EQ(Px(image, label.x() - 2, label.center().y()), qRgb(255, 255, 255));
    // The target's middle stays white: Draw paints the label only, not the rectangle it measures.
    EXPECT_EQ(Px(image, target.center().x(), target.center().y()), qRgb(255, 255, 255));
}

TEST(OverlayElement, CrossLinesReachTheExclusiveEdgesWithTheDefaultPen) {
    QImage image = Canvas(Qt::white, QSize(40, 40));
    {
        QPainter g(&image);
        DrawCrossLines(g, QPoint(10, 12), QRect(2, 3, 20, 25));
    }
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    // The bounds (2, 3, 20, 25) hold columns 2 to 21 and rows 3 to 27. Both end pixels of each
    // line must be black, while column 1 and row 2 just outside stay white.
    EXPECT_EQ(Px(image, 2, 12), black);
    EXPECT_EQ(Px(image, 21, 12), black);
    EXPECT_EQ(Px(image, 10, 3), black);
    EXPECT_EQ(Px(image, 10, 27), black);
    EXPECT_EQ(Px(image, 1, 12), white);
    EXPECT_EQ(Px(image, 10, 2), white);
    EXPECT_EQ(Px(image, 11, 13), white) << "one pixel wide";
    EXPECT_EQ(Px(image, 9, 11), white);
}

TEST(OverlayElement, HighlightFrameLiesFourPixelsInsideItsBounds) {
    QImage image = Canvas(Qt::white, QSize(100, 100));
    WindowHighlightElement frame;
    frame.SetBounds(QRect(10, 20, 50, 40));
    {
        QPainter g(&image);
        frame.Paint(g);
    }
    const QRgb orange = qRgb(255, 140, 0), white = qRgb(255, 255, 255);
    struct Case {
        int x, y;
        QRgb expected;
    };
    // The bounds cover columns 10 to 59 and rows 20 to 59. Pixels 10 to 13 and 56 to 59 belong to
    // the frame, 14 and 55 are the first inside it, and the last four points lie just outside each
    // edge.
    const Case cases[] = {{10, 20, orange}, {13, 23, orange}, {59, 59, orange}, {56, 56, orange},
                          {14, 24, white},  {55, 55, white},  {9, 20, white},   {60, 40, white},
                          {35, 19, white},  {35, 60, white}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(Px(image, c.x, c.y), c.expected);
    }
}

TEST(OverlayElement, BalloonPaintsGradientBoxAndNothingWithoutArea) {
    const QImage blank = Canvas(Qt::white);
    InfoBalloon empty; // Center never set: no area
    // QImage copies share their pixels until one is written to, so painting into this copy could
    // not alter blank.
    QImage untouched = blank;
    {
        QPainter g(&untouched);
        empty.Paint(g);
    }
    EXPECT_EQ(untouched, blank);

    InfoBalloon balloon;
    balloon.SetCenter(QPoint(40, 150)); // bounds (50, 60, 200, 80)
    QImage image = blank;
    {
        QPainter g(&image);
        balloon.Paint(g);
    }
    // The bounds end at row 139, so rows 66 and 133 lie six pixels inside the top and bottom
    // edges, clear of the border.
    const QColor top = image.pixelColor(150, 66);
    const QColor bottom = image.pixelColor(150, 133);
    EXPECT_GT(top.red(), bottom.red() + 60) << "lighter at the top than at the bottom";
    EXPECT_EQ(image.pixel(150, 60), qRgb(255, 191, 0)) << "border on the top edge";
    // Row 56 is four pixels above the box and must keep the canvas colour.
    EXPECT_EQ(image.pixel(150, 56), qRgb(255, 255, 255));
}

TEST(OverlayElement, LensEnlargesItsSourceWithoutSmoothing) {
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    // The pixel left of the centre's column is red, so the enlarged lens shows a red band.
    for (int y = 0; y < 300; ++y)
        picture.setPixel(195, y, qRgb(255, 0, 0));
    MagnifierLens lens;
    lens.SetSourceSize(QSize(10, 10));
    lens.Image = picture;
    lens.SetCenter(QPoint(200, 100)); // source (195, 95, 10, 10)
    QImage image = Canvas(Qt::white, QSize(400, 400));
    {
        QPainter g(&image);
        // Smoothing is switched on by the caller on purpose: the lens must enlarge without it and
        // still hand the painter back with the hint set.
        g.setRenderHint(QPainter::SmoothPixmapTransform, true);
        lens.Paint(g);
        EXPECT_TRUE(g.testRenderHint(QPainter::SmoothPixmapTransform)) << "modes restored";
    }
    const QRect view = lens.LensRect();
    EXPECT_EQ(image.pixel(view.x() + 1, view.y() + 1), qRgb(255, 0, 0)) << "source column 0";
    // Ten source pixels fill 98 screen pixels, so each is 9.8 wide. Offsets 1 and 8 fall in column
    // 0 and offset 11 in column 1; blending would mix red and blue near the boundary.
    EXPECT_EQ(image.pixel(view.x() + 8, view.y() + 1), qRgb(255, 0, 0)) << "still column 0: no blending";
    EXPECT_EQ(image.pixel(view.x() + 11, view.y() + 1), qRgb(0, 0, 255)) << "column 1";
    // The viewing area starts 9 pixels from the frame's left edge, so column 7 is still frame.
    EXPECT_LT(image.pixelColor(lens.Bounds().x() + 7, lens.Bounds().y() + 50).red(), 120)
        << "the frame's dark bezel around the viewing area";
}

TEST(OverlayElement, LensAtTheDesktopEdgeShowsBlackOutside) {
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(qRgb(0, 200, 0));
    MagnifierLens lens;
    lens.SetSourceSize(QSize(10, 10));
    lens.Image = picture;
    lens.SetCenter(QPoint(0, 0));            // source (-5, -5, 10, 10): its upper-left quarter is off-picture
    // Only the frame moves: the source rectangle still follows from the centre. Left where
    // SetCenter put it, the frame would start at x = -5 - 124 = -129, off the canvas.
    lens.SetBounds(QRect(10, 10, 114, 129)); // move the frame where the canvas can show it
    QImage image = Canvas(Qt::white, QSize(200, 200));
    {
        QPainter g(&image);
        lens.Paint(g);
    }
    const QRect view = lens.LensRect();
    // Two pixels in from the upper-left corner shows source pixel (-5, -5), outside the picture;
    // the opposite corner shows (4, 4), inside it.
    EXPECT_EQ(image.pixel(view.x() + 2, view.y() + 2), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(view.right() - 2, view.bottom() - 2), qRgb(0, 200, 0));
}

TEST(OverlayElement, CrosshairDrawsHaloUnderLineAndNothingOnceDisposed) {
    const QImage grey = Canvas(QColor(128, 128, 128), QSize(60, 60));
    CrosshairElement cross;
    cross.SetBounds(QRect(0, 0, 60, 60));
    cross.SetCenter(QPoint(30, 30));
    QImage image = grey;
    {
        QPainter g(&image);
        cross.Paint(g);
    }
    // Column 10 is far from the vertical line at 30, so these samples see the horizontal line
    // alone. The halo covers rows 29 to 31, with the dark line over it on row 30.
    const QColor line = image.pixelColor(10, 30);
    const QColor halo = image.pixelColor(10, 31);
    EXPECT_LT(line.red(), 128) << "translucent black on top";
    EXPECT_GT(halo.red(), 128) << "white halo beside the line";
    EXPECT_EQ(image.pixelColor(10, 33), QColor(128, 128, 128)) << "halo is 3 pixels wide";
    EXPECT_EQ(image.pixelColor(30, 10).red(), line.red()) << "vertical line too";

    // Disposing twice must be harmless, and painting afterwards must leave the canvas as it was.
    cross.Dispose();
    cross.Dispose();
    QImage after = grey;
    {
        QPainter g(&after);
        cross.Paint(g);
    }
    EXPECT_EQ(after, grey);
}

// The editor paints with antialiasing; each line must still cover whole pixel rows: over grey
// 200 one dark row between two halo rows, and nothing beyond.
TEST(OverlayElement, CrosshairLinesLieOnPixelRowsWhenAntialiased) {
    CrosshairElement cross;
    cross.SetBounds(QRect(0, 0, 60, 60));
    cross.SetCenter(QPoint(30, 30));
    QImage image = Canvas(QColor(200, 200, 200), QSize(60, 60));
    {
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing);
        cross.Paint(g);
    }
    // White at alpha 60 over 200, then black at alpha 120 over that.
    const int halo = 200 + (255 - 200) * 60 / 255;
    const int line = halo * (255 - 120) / 255;
    struct Case {
        int offset;
        int expected;
    };
    // Offsets -2 and 2 must keep the plain 200. A line lying between two pixel rows would spread
    // over both and miss these values.
    for (const Case& c : {Case{-2, 200}, Case{-1, halo}, Case{0, line}, Case{1, halo}, Case{2, 200}}) {
        SCOPED_TRACE(c.offset);
        EXPECT_NEAR(image.pixelColor(10, 30 + c.offset).red(), c.expected, 2) << "row";
        EXPECT_NEAR(image.pixelColor(30 + c.offset, 10).red(), c.expected, 2) << "column";
    }
}

// The cross lines of the loupe end at the viewing area: the frame around it stays as drawn.
TEST(OverlayElement, LensCrossLinesStayInsideTheViewingArea) {
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(qRgb(255, 255, 255));
    MagnifierLens lens;
    lens.SetSourceSize(QSize(10, 10));
    lens.Image = picture;
    lens.SetCenter(QPoint(200, 100));
    QImage image = Canvas(Qt::white, QSize(400, 400));
    {
        QPainter g(&image);
        lens.Paint(g);
    }
    QImage frameOnly = Canvas(Qt::white, QSize(400, 400));
    {
        QPainter g(&frameOnly);
        // The frame drawn alone is the reference, so the comparison does not depend on what the
        // frame picture looks like.
        g.drawImage(lens.Bounds(), MagnifierLens::FrameImage());
    }
    const QRect view = lens.LensRect();
    const QPoint middle(view.x() + view.width() / 2, view.y() + view.height() / 2);
    // Without this check the test would also pass if no cross were drawn at all. The picture is
    // white, so any other colour here comes from the line.
    ASSERT_NE(image.pixel(middle.x() + 20, middle.y()), qRgb(255, 255, 255)) << "the cross is drawn";
    // Eight is as far as the points may go: below the viewing area they reach row 227, and the
    // caption, which the reference lacks, starts at row 228.
    for (int d = 1; d <= 8; ++d) {
        SCOPED_TRACE(d);
        // Going six pixels to either side of the middle catches a line that overshoots even if it
        // is not exactly centred.
        for (int across = -6; across <= 6; ++across) {
            const QPoint points[] = {{view.x() - d, middle.y() + across},
                                     {view.x() + view.width() - 1 + d, middle.y() + across},
                                     {middle.x() + across, view.y() - d},
                                     {middle.x() + across, view.y() + view.height() - 1 + d}};
            for (const QPoint& p : points)
                EXPECT_EQ(image.pixel(p), frameOnly.pixel(p)) << p.x() << ", " << p.y();
        }
    }
}

// The elements' boxes are laid out in screen pixels; their text must fit them whatever the
// desktop's font DPI. Painted at 144 DPI (Xft.dpi 144) they look exactly as at 96.
TEST(OverlayElement, TextIsTheSameSizeInPixelsAtAnyFontDpi) {
    const auto atDpi = [](int dpi) {
        QImage image = Canvas(Qt::white, QSize(400, 300));
        // An image stores its resolution in dots per metre, and an inch is 0.0254 m: 96 DPI
        // becomes 3780 and 144 DPI becomes 5669.
        const int dotsPerMeter = qRound(dpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    };
    struct Case {
        const char* name;
        std::function<void(QPainter&)> paint;
    };
    const auto balloon = std::make_shared<InfoBalloon>();
    balloon->SetText(QStringLiteral("Tip: Click and drag over an area or single click on a window.\r\n"
                                    "Hold control for a whole window."));
    balloon->SetCenter(QPoint(50, 150));
    const auto lens = std::make_shared<MagnifierLens>();
    lens->SetSourceSize(QSize(10, 10));
    lens->SetCenter(QPoint(250, 20));
    const Case cases[] = {
        {"balloon", [&](QPainter& g) { balloon->Paint(g); }},
        {"size label",
         [](QPainter& g) { SizeLabelElement::Draw(g, QRect(100, 200, 350, 35), QRect(0, 0, 400, 300)); }},
        {"loupe caption", [&](QPainter& g) { lens->Paint(g); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage normal = atDpi(96);
        QImage large = atDpi(144);
        for (QImage* image : {&normal, &large}) {
            QPainter g(image);
            c.paint(g);
        }
        EXPECT_EQ(normal.convertToFormat(QImage::Format_RGB32), large.convertToFormat(QImage::Format_RGB32));
    }
    // The label's box, measured without a device, holds the text as measured on a 144-DPI one.
    QImage large = atDpi(144);
    const QString text = SizeLabelElement::FormatSize(QSize(350, 35));
    // Passing the image makes the metrics use its 144 DPI, so a font sized in points would measure
    // larger here than in LabelRect.
    const QSize measured = QFontMetrics(SizeLabelElement::LabelFont(), &large).size(Qt::TextSingleLine, text);
    const QRect label = SizeLabelElement::LabelRect(QRect(100, 200, 350, 35), QRect(0, 0, 1000, 800));
    // The label adds 5 pixels to the text in each direction, so the text measured on the device
    // must fit with that margin included.
    EXPECT_LE(measured.width() + 5, label.width());
    EXPECT_LE(measured.height() + 5, label.height());
}

TEST(OverlayElement, RepaintFromAnotherThreadIsQueuedAndDroppedWhenTheWindowIsGone) {
    auto overlay = std::make_unique<RecordingOverlay>();
    overlay->MakeHandle();
    // Shares the list with the overlay, so it can still be read after the overlay is destroyed.
    auto repaints = overlay->repaints;
    OverlayElement* element = overlay->AddElement(std::make_unique<OverlayElement>());
    element->SetBounds(QRect(0, 0, 10, 10));
    repaints->clear();

    auto moveFromWorker = [&](QRect to) {
        std::unique_ptr<QThread> worker(QThread::create([element, to] { element->SetBounds(to); }));
        // The worker changes the bounds at once, but its repaint request has to wait for the UI
        // thread's event loop.
        worker->start();
        // The UI thread runs no events meanwhile: a blocking hand-over would never return.
        return worker->wait(QDeadlineTimer(10000));
    };
    ASSERT_TRUE(moveFromWorker(QRect(20, 0, 10, 10)));
    EXPECT_TRUE(repaints->isEmpty()) << "not yet carried out";
    // Runs the queued request, which carries the union of old and new places just as a move on the
    // UI thread would.
    QCoreApplication::processEvents();
    EXPECT_EQ(*repaints, QList<QRect>{QRect(-1, -1, 32, 12)});

    repaints->clear();
    ASSERT_TRUE(moveFromWorker(QRect(40, 0, 10, 10)));
    // Taking the element out of the overlay's list keeps it from being destroyed with the window,
    // so its owner pointer can be checked at the end.
    auto keepElement = std::move(overlay->elements.front()); // outlives the window for the check
    // The window must go before events are processed, while the second repaint is still queued;
    // the request is then dropped instead of reaching a deleted object.
    overlay.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(repaints->isEmpty());
    EXPECT_TRUE(keepElement->ownerForm.isNull());
}

TEST(OverlayElement, HighlightGlideEndsAtTheTargetAndStopsWhenHidden) {
    RecordingOverlay overlay;
    overlay.MakeHandle();
    auto* frame = overlay.AddElement(std::make_unique<WindowHighlightElement>());
    frame->SetBounds(QRect(0, 0, 10, 10));
    const QRect first(300, 300, 50, 50), second(100, 50, 200, 100);

    frame->GlideTo(first);
    frame->GlideTo(second); // replaces the first glide
    ASSERT_TRUE(WaitUntil([&] { return !frame->IsGliding(); }));
    EXPECT_EQ(frame->Bounds(), second);
    EXPECT_GE(overlay.repaints->size(), 2) << "moved in steps";
    // Every step between (0, 0, 10, 10) and the second target stays within (0, 0, 300, 150), or
    // (-1, -1, 302, 152) once grown. The first target starts at (300, 300), so a glide still
    // heading there would leave this area.
    for (const QRect& r : *overlay.repaints)
        EXPECT_TRUE(QRect(-1, -1, 302, 152).contains(r)) << "never towards the replaced target";

    frame->GlideTo(first);
    frame->SetVisible(false);
    EXPECT_FALSE(frame->IsGliding());
    // Bounds are compared rather than repaints, because a hidden element that went on moving would
    // not ask for any.
    const QRect stoppedAt = frame->Bounds();
    WindowHighlightElement clock; // lets the animation clock tick for a full glide
    clock.GlideTo(QRect(1, 1, 1, 1));
    ASSERT_TRUE(WaitUntil([&] { return !clock.IsGliding(); }));
    EXPECT_EQ(frame->Bounds(), stoppedAt);
}
