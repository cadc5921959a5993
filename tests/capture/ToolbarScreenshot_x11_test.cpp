// Puts the drawing toolbar, its output menu and the style panel in both modes on a real X
// server and saves what the screen shows, so a person can look at the skin.
#include "capture/toolbar/ColorSwatch.h"
#include "capture/toolbar/DrawToolbar.h"
#include "capture/toolbar/StylePanel.h"
#include "capture/toolbar/ToolStrip.h"
#include "capture/toolbar/ToolStripItem.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace capture {
namespace {

void Settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void WaitExposed(QWidget& w) {
    for (int i = 0; i < 200 && !(w.windowHandle() && w.windowHandle()->isExposed()); ++i)
        Settle(10);
}

void SendToStrip(ToolStrip& strip, QEvent::Type type, QPoint at, Qt::MouseButton button,
                 Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), strip.mapToGlobal(QPointF(at)), button, held,
                  Qt::NoModifier);
    QApplication::sendEvent(&strip, &e);
}

TEST(ToolbarScreenshot, ToolbarMenuAndStylePanelsOnScreen) {
    const QColor desk(96, 110, 128);
    QWidget host;
    host.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    host.setAutoFillBackground(true);
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, desk);
    host.setPalette(palette);
    host.setGeometry(0, 0, 760, 260);

    auto* toolbar = new DrawToolbar(&host);
    toolbar->setGeometry(20, 20, 470, 29);
    toolbar->SetDockStyle(DrawToolsDockStyle::Bottom);
    // Text mode below the toolbar, as the editor places it; line mode on the right.
    auto* textPanel = new StylePanel(&host);
    textPanel->ResetForText();
    textPanel->move(20, 20 + 29 + 2);
    auto* linePanel = new StylePanel(&host);
    linePanel->Reset();
    linePanel->move(520, 20);

    host.show();
    WaitExposed(host);
    ASSERT_TRUE(host.windowHandle()->isExposed());

    ToolStrip& strip = toolbar->Strip();
    // Rectangle checked, the pointer resting on Ellipse.
    const QPoint rectangle = strip.ItemBounds(strip.Item(QStringLiteral("rectangleButton"))).center();
    SendToStrip(strip, QEvent::MouseButtonPress, rectangle, Qt::LeftButton, Qt::LeftButton);
    SendToStrip(strip, QEvent::MouseButtonRelease, rectangle, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(toolbar->CurrentTool(), DrawStyle::Rectangle);
    const QPoint ellipse = strip.ItemBounds(strip.Item(QStringLiteral("ellipseButton"))).center();
    SendToStrip(strip, QEvent::MouseMove, ellipse, Qt::NoButton, Qt::NoButton);

    // The output menu opened beside the panels, where it covers nothing else.
    QMenu* menu = toolbar->OutputMenu();
    menu->popup(host.mapToGlobal(QPoint(330, 70)));
    WaitExposed(*menu);
    Settle(300);

    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage shot = screen->grabWindow(0, 0, 0, host.width(), host.height()).toImage()
                            .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), host.size());

    const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(
        QStringLiteral("../artifacts"));
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = dir + QStringLiteral("/toolbar-and-style-panel.png");
    ASSERT_TRUE(shot.save(path, "PNG")) << path.toStdString();
    std::printf("screenshot: %s\n", qPrintable(QDir::cleanPath(path)));

    const auto at = [&](QWidget* w, QPoint p) { return QColor(shot.pixel(w->mapTo(&host, p))); };
    // Rounded corners let the desk show through.
    EXPECT_EQ(at(toolbar, {0, 0}), desk);
    EXPECT_EQ(at(textPanel, {0, 0}), desk);
    // The toolbar's padding has its fill, and the strip its light upper band.
    EXPECT_EQ(at(toolbar, {200, 1}), toolbar->ColorTable().BackColor());
    const QPoint emptyStrip(strip.width() - 6, 4);
    ASSERT_EQ(strip.ItemAt(emptyStrip), nullptr);
    const QColor band = at(&strip, emptyStrip);
    EXPECT_GT(band.blue(), 235);
    EXPECT_GT(band.red(), 235);
    // The current colour is red in both panels; the palette's black swatch is black inside.
    for (StylePanel* panel : {textPanel, linePanel}) {
        EXPECT_EQ(at(panel->CurrentColorSwatch(), {17, 17}), QColor(255, 0, 0));
        EXPECT_EQ(at(panel->PaletteSwatches()[0], {8, 8}), QColor(0, 0, 0));
    }
    // The menu is on screen with its light body.
    EXPECT_TRUE(menu->isVisible());
    const QColor menuBody(shot.pixel(host.mapFromGlobal(menu->geometry().center()) +
                                     QPoint(menu->width() / 2 - 6, 0)));
    EXPECT_GT(menuBody.red(), 200);
    menu->hide();
}

} // namespace
} // namespace capture
