/*
 * Checks the angle arithmetic and the protractor form: a fixture builds the form over a black
 * desktop, sends it mouse events directly and paints it into an image whose pixels the tests
 * probe. Left clicks take the form's input state from None to Origin to FirstPoint and back to
 * None, and the figure, label and crosshair checks follow that cycle. On black, the red channel
 * tells how much of a pixel a line covers. The label text depends on the process-wide default
 * locale, so the tests that expect fractions set it first.
 */
#include "OverlayTestSupport.h"

#include "capture/FontFamilies.h"
#include "capture/Resources.h"
#include "capture/overlay/CrosshairElement.h"
#include "capture/overlay/InfoBalloon.h"
#include "capture/overlay/MagnifierLens.h"
#include "capture/tools/AngleGeometry.h"
#include "capture/tools/ProtractorForm.h"
#include "platform/x11/ScreenCapture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <cmath>
#include <gtest/gtest.h>

using namespace capture;
using capture::testing::ExpectPointerToolElements;
using capture::testing::MonitorLayout;
using platform::forms::DialogResult;
using platform::x11::Monitor;
using platform::x11::ScreenCapture;
using State = ProtractorForm::MouseInputState;

namespace {

const QRect kDesktop(0, 0, 480, 360);

// A protractor over a black 480 x 360 desktop.
class Protractor {
public:
    // The layout is declared before the form, so it is in place when the form is built and is
    // destroyed after it.
    Protractor() : layout({{kDesktop, kDesktop, true}}) {
        form = std::make_unique<ProtractorForm>();
        form->screenImage.fill(Qt::black);
    }
    ~Protractor() { form->close(); }

    // Click sends no move of its own, so a test that needs the pointer somewhere first must call
    // Move.
    void Move(QPoint p) { Send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    void Click(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        Send(QEvent::MouseButtonPress, p, button, button);
        Send(QEvent::MouseButtonRelease, p, button, Qt::NoButton);
    }
    // The figure alone, without the balloon, loupe and crosshair in the way.
    QImage RenderFigure() {
        for (const auto& e : form->elements)
            e->SetVisible(false);
        const QImage image = Render();
        // Sets every element visible, whatever it was before the picture was taken.
        for (const auto& e : form->elements)
            e->SetVisible(true);
        return image;
    }
    QImage Render() {
        QImage image(form->size(), QImage::Format_ARGB32_Premultiplied);
        // Magenta is neither black nor dark red, so a pixel the form leaves unpainted cannot pass
        // for background or figure.
        image.fill(QColor(255, 0, 255));
        // Empty flags leave out the window background and child widgets, so the image holds only
        // what the form itself paints.
        form->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }

    MonitorLayout layout;
    std::unique_ptr<ProtractorForm> form;

private:
    void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, p, form->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &event);
    }
};

// DarkRed lines over black: how much of the pixel the figure covers shows in the red channel.
bool FigureAt(const QImage& image, QPoint p, int minRed) {
    // DarkRed is 139,0,0, so over black a minRed of 100 asks for about 72 percent coverage, 60 for
    // about 43 and 40 for about 29.
    const QColor c = image.pixelColor(p);
    return c.red() >= minRed && c.green() <= 10 && c.blue() <= 10;
}
// A slanted 1-pixel line spreads over two pixels across its way.
bool FigureNear(const QImage& image, QPoint p, int minRed) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (FigureAt(image, p + QPoint(dx, dy), minRed))
                return true;
    return false;
}
bool Black(const QImage& image, QPoint p) {
    return (image.pixel(p) & 0xffffff) == 0;
}
// The label's white fill at alpha 200 over black.
bool LabelFill(const QImage& image, QPoint p) {
    // White at alpha 200 over black gives 255 * 200 / 255 = 200 in each channel; the margin of 3
    // takes up rounding.
    const QColor c = image.pixelColor(p);
    return std::abs(c.red() - 200) <= 3 && std::abs(c.green() - 200) <= 3 && std::abs(c.blue() - 200) <= 3;
}
// Pure red text pixels in the band of rows the label's text line takes.
int AngleTextPixels(const QImage& image, QPoint vertex) {
    int count = 0;
    for (int y = vertex.y() + 8; y < vertex.y() + 33; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The lines' red of 139 stays below 200 and the white fill has too much green and
            // blue, so neither counts as text.
            count += c.red() >= 200 && c.green() <= 80 && c.blue() <= 80;
        }
    return count;
}

// A t above 1 lies past the end: from 200,150 to 300,150, 0.8 gives 280,150 and 1.2 gives 320,150.
QPoint Along(QPoint from, QPoint to, double t) {
    return QPoint(int(std::lround(from.x() + (to.x() - from.x()) * t)),
                  int(std::lround(from.y() + (to.y() - from.y()) * t)));
}

// A pixel on the 5 x 5 end mark beside the ray, where the ray itself does not pass.
QPoint BesideEnd(QPoint vertex, QPoint end) {
    // Steps 2.5 pixels at right angles to the ray from the centre of the end pixel: vertex 200,150
    // and end 300,150 give the probe 300.5,153 and so the pixel 300,153. The two points must
    // differ, or the length of 0 divides by zero.
    const double dx = end.x() - vertex.x(), dy = end.y() - vertex.y();
    const double length = std::hypot(dx, dy);
    const QPointF probe = QPointF(end) + QPointF(0.5, 0.5) + QPointF(-dy, dx) * (2.5 / length);
    return QPoint(int(std::floor(probe.x())), int(std::floor(probe.y())));
}

} // namespace

TEST(AngleGeometry, AngleBetweenTwoRaysInDegrees) {
    struct Case {
        const char* name;
        QPoint vertex, a, b;
        double degrees;
    };
    // Screen y grows downwards, so 10,-40 lies above the vertex 10,10. The nearly straight case is
    // off 180 by atan(1/10000), about 0.0057 degrees. A ray of length 0 has no direction, and its
    // angle counts as 0.
    const Case cases[] = {
        {"same direction, different lengths", {10, 10}, {50, 10}, {20, 10}, 0},
        {"right angle", {10, 10}, {10, -40}, {90, 10}, 90},
        {"right angle, other turn", {10, 10}, {10, 60}, {90, 10}, 90},
        {"straight", {0, 0}, {-7, 0}, {300, 0}, 180},
        {"obtuse", {0, 0}, {-50, -50}, {80, 0}, 135},
        {"acute", {0, 0}, {30, -30}, {1, 0}, 45},
        {"nearly straight", {0, 0}, {-10000, 1}, {10000, 0}, 180 - 0.0057295779507},
        {"first ray of length 0", {5, 5}, {5, 5}, {90, 40}, 0},
        {"second ray of length 0", {5, 5}, {90, 40}, {5, 5}, 0},
        {"both rays of length 0", {5, 5}, {5, 5}, {5, 5}, 0},
        {"negative coordinates", {-100, -100}, {-100, -200}, {0, -100}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double angle = AngleGeometry::Angle(c.vertex, c.a, c.b);
        EXPECT_FALSE(std::isnan(angle));
        EXPECT_NEAR(angle, c.degrees, 1e-9);
        EXPECT_DOUBLE_EQ(AngleGeometry::Angle(c.vertex, c.b, c.a), angle) << "either way round";
    }
}

TEST(ProtractorForm, AngleTextIsTheGeneralNumberFormatWithTheUsersSeparator) {
    struct Case {
        QLocale locale;
        double degrees;
        QString text;
    };
    const QString deg = QString(QChar(0x00B0));
    // The expected texts carry at most 15 significant digits without trailing zeros:
    // 179.99427042204932 becomes 179,994270422049 in German.
    const Case cases[] = {
        {QLocale::c(), 0, "0" + deg},
        {QLocale::c(), 90, "90" + deg},
        {QLocale::c(), 180, "180" + deg},
        {QLocale::c(), 45.5, "45.5" + deg},
        {QLocale::c(), std::atan2(60.0, 30.0) * 180 / M_PI, "63.434948822922" + deg},
        {QLocale(QLocale::German, QLocale::Germany), 45.5, "45,5" + deg},
        {QLocale(QLocale::German, QLocale::Germany), 179.99427042204932, "179,994270422049" + deg},
    };
    // A default-constructed QLocale takes the current default, kept here to be put back after the
    // loop.
    const QLocale previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QLocale::setDefault(c.locale);
        EXPECT_EQ(ProtractorForm::FormatAngle(c.degrees), c.text);
    }
    QLocale::setDefault(previous);
}

TEST(ProtractorForm, BuildsItsElementsAndSharedDrawingObjects) {
    Protractor p;
    // A fatal failure inside the helper only returns from the helper; this wrapper is what ends
    // the test.
    ASSERT_NO_FATAL_FAILURE(
        ExpectPointerToolElements(*p.form, "ProtractorForm", Resources::ToolTipStartProtractor()));
    EXPECT_EQ(p.form->InputState(), State::None);

    const QFont& font = ProtractorForm::AngleFont();
    EXPECT_EQ(font.family(), FontFamilies::Label());
    EXPECT_EQ(font.pixelSize(), 16) << "12 pt at 96 DPI, in pixels";
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(ProtractorForm::AngleLabelBrush().color(), QColor(255, 255, 255, 200));
    EXPECT_EQ(&ProtractorForm::AngleFont(), &font) << "made once and shared";
}

TEST(ProtractorForm, DrawsTheRaysTheirEndMarksTheArcAndTheLabelBesideTheVertex) {
    const QPoint vertex(200, 150);
    const QString deg = QString(QChar(0x00B0));
    struct Case {
        const char* name;
        QPoint first, pointer;
        QString label;
    };
    // All rays run level or upwards, which keeps the area below the vertex free for the arc and
    // label probes. The pointer 230,90 lies 30 across and 60 up from the vertex, so its angle to
    // the level first ray is atan(60 / 30), about 63.43 degrees.
    const Case cases[] = {
        {"0 degrees", {300, 150}, {340, 150}, "0" + deg},
        {"90 degrees", {300, 150}, {200, 70}, "90" + deg},
        {"180 degrees", {300, 150}, {120, 150}, "180" + deg},
        {"obtuse", {300, 150}, {150, 100}, "135" + deg},
        {"not a round number", {300, 150}, {230, 90}, "63.434948822922" + deg},
        {"pointer on the vertex", {300, 150}, vertex, "0" + deg},
        {"first ray of length 0", vertex, {300, 60}, "0" + deg},
    };
    QLocale::setDefault(QLocale::c());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Protractor p;
        p.Move(vertex);
        p.Click(vertex);
        p.Click(c.first);
        // The second ray follows the pointer and is not fixed by a click, so the state stays at
        // FirstPoint.
        p.Move(c.pointer);
        ASSERT_EQ(p.form->InputState(), State::FirstPoint);
        EXPECT_EQ(p.form->AngleLabelText(), c.label);

        const QImage image = p.RenderFigure();
        // The 40 x 40 arc around the vertex, below it where no ray of these cases runs.
        EXPECT_TRUE(FigureAt(image, vertex + QPoint(0, 20), 100));
        EXPECT_TRUE(FigureAt(image, vertex + QPoint(-20, 0), 60));
        // This pixel is about 14 from the vertex, well inside the arc's radius of 20, so a filled
        // pie would show here.
        EXPECT_TRUE(Black(image, vertex + QPoint(-10, 10))) << "the arc is an outline";
        // Two rays in one direction: the longer one runs on past the shorter one's end.
        const bool collinear = c.first != vertex && c.pointer != vertex && c.label == "0" + deg;
        for (const QPoint end : {c.first, c.pointer}) {
            if (end == vertex)
                continue;
            EXPECT_TRUE(FigureNear(image, Along(vertex, end, 0.8), 60))
                << "ray to " << end.x() << "," << end.y();
            EXPECT_TRUE(FigureAt(image, BesideEnd(vertex, end), 40))
                << "mark at " << end.x() << "," << end.y();
            // In the 0 degrees case the first ray ends at 300,150, and 1.2 lands on 320,150, which
            // the longer ray to 340,150 rightly covers.
            if (!collinear) {
                EXPECT_TRUE(Black(image, Along(vertex, end, 1.2))) << "the ray ends at its point";
            }
        }
        // The label: a 40 x 40 ellipse with its top-left 20 right of the vertex at its height.
        // Probes just inside and just outside its top, bottom, left and right, and in a corner.
        for (const QPoint in : {QPoint(40, 1), QPoint(40, 38), QPoint(25, 8), QPoint(55, 8)})
            EXPECT_TRUE(LabelFill(image, vertex + in)) << in.x() << "," << in.y();
        // From pixel centre to the ellipse's centre at 40,20, the inner probe 25,8 is about 18.5
        // away and the outer probe 22,8 about 20.9, either side of the radius 20.
        for (const QPoint out : {QPoint(40, -1), QPoint(40, 41), QPoint(22, 8), QPoint(58, 8), QPoint(22, 2)})
            EXPECT_FALSE(LabelFill(image, vertex + out)) << out.x() << "," << out.y();
        EXPECT_GT(AngleTextPixels(image, vertex), 20) << "the angle in red";
    }
    QLocale::setDefault(QLocale::system());
}

TEST(ProtractorForm, LeftClicksCycleTheFigureAndTheCrosshairStaysOnTheVertex) {
    Protractor p;
    const QPoint vertex(100, 200), first(250, 200);
    // The lowest point of the arc stands for the whole figure, as it is expected from the first
    // click until the third.
    auto figureShown = [&](QPoint v) { return FigureAt(p.RenderFigure(), v + QPoint(0, 20), 100); };

    p.Move(vertex);
    EXPECT_EQ(p.form->crosshair->Center(), vertex) << "the crosshair follows before any click";
    EXPECT_FALSE(figureShown(vertex));

    p.Click(vertex);
    EXPECT_EQ(p.form->InputState(), State::Origin);
    EXPECT_EQ(p.form->Origin(), vertex);
    p.Move(QPoint(100, 80));
    EXPECT_EQ(p.form->crosshair->Center(), vertex) << "the crosshair stays on the vertex";
    EXPECT_EQ(p.form->infoBalloon->Center(), QPoint(100, 80)) << "the balloon still follows";
    QImage image = p.RenderFigure();
    EXPECT_TRUE(FigureAt(image, vertex + QPoint(0, 20), 100));
    EXPECT_TRUE(FigureAt(image, QPoint(100, 110), 100)) << "one ray to the pointer";
    EXPECT_TRUE(p.form->AngleLabelText().isEmpty());
    EXPECT_FALSE(LabelFill(image, vertex + QPoint(40, 4))) << "no label with one ray";

    p.Click(first);
    EXPECT_EQ(p.form->InputState(), State::FirstPoint);
    EXPECT_EQ(p.form->FirstPoint(), first);
    QStringList labels;
    // With the first ray pointing right, the pointers lie straight up, straight left, and 80 left
    // and 80 up. Whole-number angles have no decimal separator, so no locale is set here.
    for (const QPoint pointer : {QPoint(100, 80), QPoint(20, 200), QPoint(20, 120)}) {
        p.Move(pointer);
        labels << p.form->AngleLabelText();
    }
    EXPECT_EQ(labels,
              (QStringList{QString::fromUtf8("90°"), QString::fromUtf8("180°"), QString::fromUtf8("135°")}));
    EXPECT_EQ(p.form->crosshair->Center(), vertex);

    // The figure lies on top of the elements: the ray along the crosshair's line stays DarkRed.
    p.Move(QPoint(20, 200));
    // Rendered with the elements visible. The pixel lies between pointer and vertex on the
    // crosshair's own row, and the exact colour shows that nothing is blended over the ray.
    EXPECT_EQ(p.Render().pixelColor(60, 200), QColor(139, 0, 0));

    p.Click(QPoint(20, 200));
    EXPECT_EQ(p.form->InputState(), State::None);
    EXPECT_FALSE(figureShown(vertex)) << "the third click clears the figure";
    EXPECT_TRUE(p.form->AngleLabelText().isEmpty());
    p.Move(QPoint(300, 300));
    EXPECT_EQ(p.form->crosshair->Center(), QPoint(300, 300)) << "the crosshair follows again";

    p.Click(QPoint(300, 300));
    EXPECT_EQ(p.form->InputState(), State::Origin);
    EXPECT_EQ(p.form->Origin(), QPoint(300, 300));
}

TEST(ProtractorForm, RightClickOrEscapeCancelsAtEveryStepAndOtherButtonsDoNothing) {
    struct Case {
        const char* name;
        int leftClicks;
        std::function<void(Protractor&)> act;
        bool cancels;
    };
    // The inner lambda copies b, because the outer call's parameter is gone by the time a case
    // runs its action.
    const auto click = [](Qt::MouseButton b) { return [b](Protractor& p) { p.Click(QPoint(40, 40), b); }; };
    const auto escape = [](Protractor& p) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(p.form.get(), &press);
    };
    const Case cases[] = {
        {"right click before any click", 0, click(Qt::RightButton), true},
        {"right click with the vertex set", 1, click(Qt::RightButton), true},
        {"right click with both rays", 2, click(Qt::RightButton), true},
        {"Escape with both rays", 2, escape, true},
        {"middle click", 1, click(Qt::MiddleButton), false},
        {"back button", 2, click(Qt::BackButton), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Protractor p;
        // Shown first, since a form that was never visible would pass the cancel check for
        // nothing.
        p.form->show();
        for (int i = 0; i < c.leftClicks; ++i)
            p.Click(QPoint(200 + 50 * i, 100));
        const State before = p.form->InputState();
        c.act(p);
        EXPECT_EQ(p.form->isVisible(), !c.cancels);
        EXPECT_EQ(p.form->DialogResult(), c.cancels ? DialogResult::Cancel : DialogResult::None);
        // Cancelling closes the form without stepping the figure back, so the state is the same
        // before and after in every case.
        EXPECT_EQ(p.form->InputState(), before);
    }
}

TEST(ProtractorForm, DrawCrossLinesDrawsAcrossTheRectangle) {
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter g(&image);
        const QPen pen(Qt::blue, 1);
        // The rectangle covers columns 2 to 11 and rows 3 to 14, so the level line on row 9 fills
        // columns 2 and 11 and leaves column 1 white.
        ProtractorForm::DrawCrossLines(g, QPoint(7, 9), QRect(2, 3, 10, 12), &pen);
        ProtractorForm::DrawCrossLines(g, QPoint(16, 17), QRect(15, 15, 4, 4));
    }
    EXPECT_EQ(image.pixelColor(2, 9), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(11, 9), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(7, 3), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(1, 9), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(17, 17), QColor(Qt::black)) << "the standard black pen without one";
}
