/*
 * Runs the colour picker against a real X server, with a second client that clicks, types and
 * reads root-window pixels from outside Qt's widgets. ShowDialog blocks, so each test first builds
 * a StepScript of condition and action pairs, and these play while the picker's event loop runs.
 * The actions note what they saw in local variables, which are compared once the dialog has
 * returned. A watchdog timer, set before the dialog opens, bounds each run.
 */
#include "OverlayTestSupport.h"
#include "tests/support/StepScript.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"

#include "capture/tools/ColorPickerForm.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using namespace capture;
using platform::forms::DialogResult;
using testing_support::StepScript;
using testing_support::WaitUntil;
using testing_support::X11TestClient;

namespace {

// A window with a left and a right half of known colours, which the test changes at will.
class TwoColourWindow : public QWidget {
public:
    TwoColourWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setGeometry(QRect(300, 200, 120, 60));
        // The two fills in paintEvent cover the whole window, so Qt need not erase the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void SetColours(QColor l, QColor r) {
        left = l;
        right = r;
        // Only schedules a repaint. The new colours reach the screen later, so a caller has to
        // poll for them.
        update();
    }
    QColor left = Qt::red, right = Qt::green;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.fillRect(QRect(0, 0, width() / 2, height()), left);
        // The right part takes what the left leaves, so an odd width has no unpainted column: 121
        // splits into 60 and 61.
        g.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), right);
    }
};

QDialog* ActiveConfirmation() {
    // Requires the dialog to be active and exposed as well as visible, because a click goes to a
    // screen position and must find the window there. The null result for no match lets script
    // steps use this as their condition.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("pickedColorDialog") && w->isVisible() && w->isActiveWindow() &&
            w->windowHandle() && w->windowHandle()->isExposed())
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

QPoint ButtonCentre(QDialog* dialog, const char* name) {
    auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
    return button ? button->mapToGlobal(button->rect().center()) : QPoint(-1, -1);
}

// Ends a run that a failing step left open, so a broken test fails instead of hanging.
void Watchdog(ColorPickerForm& picker) {
    // With the picker as context object, the timer dies with it and the captured reference cannot
    // dangle. Open dialogs are rejected before the picker gets its result, since a nested modal
    // loop has to end before the outer one can return.
    QTimer::singleShot(20000, &picker, [&picker] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
        picker.SetDialogResult(DialogResult::Cancel);
    });
}

} // namespace

TEST(ColorPickerFormX11, ConfirmsTheFrozenColourThenPicksAgainAndFinishes) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    TwoColourWindow target;
    target.show();
    QRect place;
    ASSERT_TRUE(WaitUntil([&] {
        // The position is asked of the server because a window manager may move the window. The
        // sample points at x 30 and 90 are the middles of the two 60-pixel halves.
        place = client.ScreenRect(target.winId());
        return place.size() == QSize(120, 60) &&
               client.RootPixel(place.topLeft() + QPoint(30, 30)) == qRgb(255, 0, 0) &&
               client.RootPixel(place.topLeft() + QPoint(90, 30)) == qRgb(0, 255, 0);
    })) << "the coloured window never reached the screen";
    const QPoint leftHalf = place.topLeft() + QPoint(30, 30), rightHalf = place.topLeft() + QPoint(90, 30);

    // Must be built while the window is still red and green, because the colours expected below
    // are the ones on screen at this moment.
    ColorPickerForm picker;
    // After the freeze the live window turns blue and grey; the picker must not see that.
    target.SetColours(QColor(0, 0, 255), QColor(128, 128, 128));
    // Without this wait a later live reading could still find the old red.
    ASSERT_TRUE(WaitUntil([&] { return client.RootPixel(leftHalf) == qRgb(0, 0, 255); }));
    Watchdog(picker);

    QStringList asked;
    QList<QRgb> liveWhileAsking;
    QDialog* first = nullptr;
    StepScript script({
        {[&] { return picker.isActiveWindow(); }, [&] { client.Click(leftHalf); }},
        {[&] { return (first = ActiveConfirmation()) != nullptr; },
         [&] {
             asked << first->findChild<QLabel*>(QStringLiteral("hexLabel"))->text();
             // Hidden while it asks: other clients see the live window again.
             liveWhileAsking << client.RootPixel(leftHalf);
             client.Click(ButtonCentre(first, "pickAgainButton"));
         }},
        {[&] { return picker.isVisible() && picker.isActiveWindow() && !ActiveConfirmation(); },
         [&] { client.Click(rightHalf); }},
        {[&] { return ActiveConfirmation() != nullptr; },
         [&] {
             QDialog* second = ActiveConfirmation();
             asked << second->findChild<QLabel*>(QStringLiteral("hexLabel"))->text();
             liveWhileAsking << client.RootPixel(rightHalf);
             client.Click(ButtonCentre(second, "doneButton"));
         }},
    });
    EXPECT_EQ(picker.ShowDialog(), DialogResult::OK);
    // Proves that each of the four steps ran, so the lists below come from a complete pass.
    EXPECT_EQ(script.done(), 4u);
    EXPECT_EQ(asked, (QStringList{"#FF0000", "#00FF00"}));
    EXPECT_EQ(liveWhileAsking, (QList<QRgb>{qRgb(0, 0, 255), qRgb(128, 128, 128)}));
    EXPECT_EQ(picker.SelectedColor, QColor(0, 255, 0));
}

TEST(ColorPickerFormX11, EscapeAfterPickingAgainCancels) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    ColorPickerForm picker;
    Watchdog(picker);
    int asked = 0;
    StepScript script({
        {[&] { return picker.isActiveWindow(); }, [&] { client.Click(QPoint(500, 400)); }},
        {[&] { return ActiveConfirmation() != nullptr; },
         [&] {
             ++asked;
             client.Click(ButtonCentre(ActiveConfirmation(), "pickAgainButton"));
         }},
        // The keyboard is back with the overlay once it shows again.
        {[&] { return picker.isVisible() && picker.isActiveWindow() && !ActiveConfirmation(); },
         [&] { client.TypeEscape(); }},
        {[&] { return ActiveConfirmation() != nullptr; }, [&] { ++asked; }},
    });
    EXPECT_EQ(picker.ShowDialog(), DialogResult::Cancel);
    // The fourth step fires only if Escape leads to another question. Three finished steps and one
    // question therefore show that Escape cancelled the picker.
    EXPECT_EQ(script.done(), 3u);
    EXPECT_EQ(asked, 1);
}
