#pragma once

#include "capture/shapes/DrawStyle.h"
#include "capture/skin/ToolStripRenderTypes.h"

#include <QImage>
#include <QMenu>
#include <QWidget>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <optional>


namespace capture {

// One item of a ToolStrip: a button, a drop-down button, a separator or a hosted control (the
// width box). The strip lays items out and paints them; an item only holds what they show.
class ToolStripItem : public QObject {
    Q_OBJECT
public:
    ToolStripItem(ItemKind kind, const QString& name, QObject* parent = nullptr);

    [[nodiscard]] ItemKind Kind() const { return kind; }

    // The caption; buttons show their picture only, so it serves as the tool tip.
    [[nodiscard]] QString Text() const { return text; }
    void SetText(const QString& value);
    // A tool tip of the item's own; the caption when empty.
    [[nodiscard]] QString ToolTipText() const { return toolTip.isEmpty() ? text : toolTip; }
    void SetToolTipText(const QString& value) { toolTip = value; }

    [[nodiscard]] const QImage& Image() const { return image; }
    // Pixels of exactly `transparentColor` become transparent.
    void SetImage(const QImage& value, std::optional<QColor> transparentColor = std::nullopt);

    [[nodiscard]] QSize Size() const { return size; }
    void SetSize(QSize value);

    [[nodiscard]] bool Checked() const { return checked; }
    void SetChecked(bool value);
    [[nodiscard]] bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    [[nodiscard]] DisplayStyle Style() const { return displayStyle; }

    // The annotation tool a tool button stands for.
    [[nodiscard]] std::optional<DrawStyle> Tag() const { return tag; }
    void SetTag(DrawStyle value) { tag = value; }

    // The margin the item was made with, and what the strip's renderer adds to it.
    [[nodiscard]] QMargins Margin() const { return baseMargin + marginGrowth; }
    void SetBaseMargin(QMargins value) { baseMargin = value; }
    // The size the strip lays out: the item's size with what the renderer adds.
    [[nodiscard]] QSize LayoutSize() const { return size + QSize(widthGrowth, heightGrowth); }
    [[nodiscard]] QMargins Padding() const { return padding; }
    // Applied by the strip whenever a renderer is installed or the item is added.
    void ApplySetup(const ItemSetup& setup);

    // A hosted control (the width box) that the strip places over the item's bounds.
    [[nodiscard]] QWidget* Control() const { return control; }
    void SetControl(QWidget* value) { control = value; }
    // The menu a drop-down button opens.
    [[nodiscard]] QMenu* DropDown() const { return dropDown; }
    void SetDropDown(QMenu* value) { dropDown = value; }

    // Clicks the item as the user would: nothing for a disabled item.
    void PerformClick();

signals:
    void Clicked();
    // Something the strip shows has changed.
    void Changed();

private:
    ItemKind kind;
    QString text;
    QString toolTip;
    QImage image;
    QSize size{23, 23};
    bool checked = false;
    bool enabled = true;
    DisplayStyle displayStyle = DisplayStyle::Image;
    std::optional<DrawStyle> tag;
    QMargins baseMargin{0, 1, 0, 2};
    QMargins marginGrowth;
    QMargins padding;
    int widthGrowth = 0;
    int heightGrowth = 0;
    QPointer<QWidget> control;
    QPointer<QMenu> dropDown;
};

} // namespace capture
