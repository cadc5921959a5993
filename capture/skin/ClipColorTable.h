#pragma once

#include "capture/skin/SkinColorTable.h"

namespace capture {

// The skin table plus the five colours the editor's own controls paint with: the drawing
// toolbar, the style panel and the selection fill while it is dragged.
class ClipColorTable : public SkinColorTable {
public:
    ClipColorTable() = default;

    // Outline of the drawing toolbar, border of the style panel and of its swatches.
    virtual QColor BorderColor() const;
    // Fill of the drawing toolbar; the selection fill takes it at alpha 90.
    virtual QColor BackColor() const;
    // Base colour of the style panel's body.
    virtual QColor BackColorEnd() const;
    virtual QColor PressedBorderColor() const;
    virtual QColor ForeColor() const;
};

} // namespace capture
