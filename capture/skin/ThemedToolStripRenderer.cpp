#include "capture/skin/ThemedToolStripRenderer.h"

#include <utility>

namespace capture {

ThemedToolStripRenderer::ThemedToolStripRenderer(QString themeName)
    : themeName(std::move(themeName)) {}

ThemedToolStripRenderer::ThemedToolStripRenderer(std::shared_ptr<const ClipColorTable> colorTable)
    : colorTable(std::move(colorTable)) {}

const ClipColorTable& ThemedToolStripRenderer::ColorTable() const {
    if (!colorTable)
        colorTable = std::make_shared<const ClipColorTable>();
    return *colorTable;
}

} // namespace capture
