#include "capture/skin/ClipColorTable.h"

namespace capture {

QColor ClipColorTable::BorderColor() const { return ToolStripBorder(); }
QColor ClipColorTable::BackColor() const { return ToolStripGradientBegin(); }
QColor ClipColorTable::BackColorEnd() const { return ToolStripGradientEnd(); }
QColor ClipColorTable::PressedBorderColor() const { return ButtonPressedBorder(); }
QColor ClipColorTable::ForeColor() const { return Qt::black; }

} // namespace capture
