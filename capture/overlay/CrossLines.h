#pragma once

#include <QPoint>
#include <QRect>

class QPainter;
class QPen;

namespace capture {

// A horizontal line through point across rect, then a vertical one, each reaching the
// rectangle's exclusive right and bottom edges. Without a pen the 1-pixel black pen is used.
void DrawCrossLines(QPainter& g, QPoint point, QRect rect, const QPen* pen = nullptr);

} // namespace capture
