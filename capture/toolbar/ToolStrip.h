#pragma once

#include "capture/skin/GlossyToolStripRenderer.h"

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace capture {

class ToolStripItem;

// A horizontal strip of items that it lays out left to right and paints through a skin
// renderer's hooks. Hosted controls are real child widgets placed over their item's bounds;
// every other item is painted by the strip and takes no focus.
class ToolStrip : public QWidget {
    Q_OBJECT
public:
    explicit ToolStrip(QWidget* parent = nullptr);

    // Installs the renderer and lets it set up the strip and every item again.
    void SetRenderer(std::shared_ptr<const GlossyToolStripRenderer> renderer);
    [[nodiscard]] const std::shared_ptr<const GlossyToolStripRenderer>& Renderer() const {
        return renderer;
    }

    // Appends the item; the strip becomes its owner.
    void AddItem(ToolStripItem* item);
    // Takes the item out of the strip; it stays alive (owned by the strip) and can come back.
    void RemoveItem(ToolStripItem* item);
    [[nodiscard]] const QList<ToolStripItem*>& Items() const { return items; }
    [[nodiscard]] ToolStripItem* Item(const QString& name) const;
    // The item shown at the point, or null.
    [[nodiscard]] ToolStripItem* ItemAt(QPoint point) const;
    // Where the item stands in the strip; empty when it is not in the strip or does not fit.
    [[nodiscard]] QRect ItemBounds(const ToolStripItem* item) const;

    [[nodiscard]] bool GripVisible() const { return gripVisible; }
    void SetGripVisible(bool visible);
    [[nodiscard]] QRect GripRectangle() const;
    [[nodiscard]] QMargins Padding() const { return padding; }
    // The height the renderer asked for; the parent docks the strip with it.
    [[nodiscard]] int PreferredHeight() const { return preferredHeight; }

    [[nodiscard]] QSize sizeHint() const override;

signals:
    // A click on any item of the strip, including PerformClick.
    void ItemClicked(ToolStripItem* item);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void LayoutItems();
    void InitializeItem(ToolStripItem* item);
    [[nodiscard]] ItemInfo InfoOf(const ToolStripItem* item) const;
    void PaintItem(QPainter& g, const ToolStripItem* item, const QRect& bounds) const;
    void OpenDropDown(ToolStripItem* item);
    void SetHot(ToolStripItem* item);

    std::shared_ptr<const GlossyToolStripRenderer> renderer;
    QList<ToolStripItem*> items;
    QList<QRect> bounds; // parallel to items; empty where an item does not fit
    QMargins padding{5, 2, 5, 2};
    int preferredHeight = 32;
    bool gripVisible = false;
    QPointer<ToolStripItem> hot;
    QPointer<ToolStripItem> pressed;
    QPointer<ToolStripItem> droppedDown;
};

} // namespace capture
