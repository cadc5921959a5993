#pragma once

#include "capture/shapes/ArrowShape.h"
#include "capture/shapes/BlurShape.h"
#include "capture/shapes/CurveShape.h"
#include "capture/shapes/EllipseShape.h"
#include "capture/shapes/HighlightShape.h"
#include "capture/shapes/RectangleShape.h"
#include "capture/shapes/ShapeHistory.h"
#include "capture/shapes/TextShape.h"

#include <QFont>
#include <QImage>

#include <memory>

namespace render_test {

// Every pixel different from its neighbours, opaque: a shifted or scaled copy cannot pass.
inline QImage PatternScreenshot(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x & 255, y & 255, (x * 7 + y * 13) & 255));
    return image;
}

inline std::unique_ptr<capture::TextShape> Text(const QRect& bounds, const QString& text, bool committed) {
    auto shape = std::make_unique<capture::TextShape>();
    shape->Setup(bounds, Qt::green, 2);
    QFont font;
    font.setPixelSize(14);
    shape->TextInfo = capture::TextShapeInfo(text, font, bounds);
    shape->TextInfo.SetCommitted(committed);
    return shape;
}

// One shape of every kind, spread over the desktop, some crossing its edges; in client
// coordinates of a desktop at least 240 x 160.
inline void AddOneOfEach(capture::ShapeHistory& history, const QImage& screenshot) {
    auto rectangle = std::make_unique<capture::RectangleShape>();
    rectangle->Setup(QRect(20, 20, 60, 40), Qt::red, 3);
    history.Add(std::move(rectangle));
    auto ellipse = std::make_unique<capture::EllipseShape>();
    ellipse->Setup(QRect(-15, 90, 70, 50), Qt::blue, 4.5f);
    history.Add(std::move(ellipse));
    auto arrow = std::make_unique<capture::ArrowShape>();
    arrow->Setup(QRect(100, 30, 90, 80), QColor(255, 128, 0), 2);
    arrow->Points = {QPoint(100, 30), QPoint(190, 110)};
    history.Add(std::move(arrow));
    auto curve = std::make_unique<capture::CurveShape>();
    curve->Setup(QRect(130, 100, 120, 70), Qt::magenta, 5);
    curve->Points = {QPoint(130, 100), QPoint(170, 140), QPoint(210, 120), QPoint(250, 170)};
    history.Add(std::move(curve));
    // A freehand stroke is set up with the rectangle from its first to its last point; the
    // points in between wander outside it. Thin, so the cosmetic stroker draws it.
    auto wander = std::make_unique<capture::CurveShape>();
    wander->Setup(QRect(40, 40, 20, 10), Qt::cyan, 1);
    wander->Points = {QPoint(40, 40), QPoint(120, 20), QPoint(215, 75), QPoint(150, 150), QPoint(60, 50)};
    history.Add(std::move(wander));
    auto thinArrow = std::make_unique<capture::ArrowShape>();
    thinArrow->Setup(QRect(10, 150, 225, 5), Qt::black, 1);
    thinArrow->Points = {QPoint(235, 150), QPoint(10, 155)};
    history.Add(std::move(thinArrow));
    auto blur = std::make_unique<capture::BlurShape>();
    blur->SetPenWidth(1);
    if (blur->CaptureBlur(screenshot, QRect(60, 60, 50, 40)))
        history.Add(std::move(blur));
    auto highlight = std::make_unique<capture::HighlightShape>();
    highlight->CaptureHighlight(screenshot, QRect(150, 10, 60, 30));
    history.Add(std::move(highlight));
    history.Add(Text(QRect(30, 110, 100, 30), QStringLiteral("Note"), true));
}

} // namespace render_test
