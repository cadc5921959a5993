#include "platform/forms/TilePanel.h"

#include "platform/forms/ImageTile.h"

namespace platform::forms {

TilePanel::TilePanel(QWidget* parent) : QWidget(parent) {}

void TilePanel::AddTile(ImageTile* tile, const QPoint& at) {
    if (!tile)
        return;
    tile->setParent(this);
    tile->move(at);
    tiles_.append(tile);
}

} // namespace platform::forms
