#pragma once

#include "capture/skin/ClipColorTable.h"
#include "capture/skin/GlossyToolStripRenderer.h"

#include <QString>

#include <memory>

namespace capture {

// The renderer the editors attach. The name or table it keeps does not change the drawing,
// which always reads the skin table of the base.
class ThemedToolStripRenderer : public GlossyToolStripRenderer {
public:
    explicit ThemedToolStripRenderer(QString themeName);
    explicit ThemedToolStripRenderer(std::shared_ptr<const ClipColorTable> colorTable);

    [[nodiscard]] const QString& ThemeName() const { return themeName; }

protected:
    // The kept table; made on first read when the renderer was built from a name.
    [[nodiscard]] virtual const ClipColorTable& ColorTable() const;

private:
    mutable std::shared_ptr<const ClipColorTable> colorTable;
    QString themeName;
};

} // namespace capture
