#pragma once

#include <QWidget>

namespace platform::forms {

class ImageTile;

// Holds a window's tiles at the places the window gives them; Tiles() lists them in the order
// they were added (the panel order).
class TilePanel : public QWidget {
    Q_OBJECT

public:
    explicit TilePanel(QWidget* parent = nullptr);

    void AddTile(ImageTile* tile, const QPoint& at);
    QList<ImageTile*> Tiles() const { return tiles_; }

private:
    QList<ImageTile*> tiles_;
};

} // namespace platform::forms
