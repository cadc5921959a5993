#pragma once

#include <QFont>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace capture {

// What a strip is; decides text and arrow colours, backgrounds, borders and separators.
enum class StripKind {
    ToolStrip,        // every strip that is none of the others (the drawing toolbar)
    MenuStrip,        // a main-menu bar
    StatusStrip,      // a status bar
    DropDownMenu,     // the menu that drops down from an item
    ContextMenu,      // a context menu
    OverflowDropDown, // the drop-down of an overflow button
};

// A drop-down menu, a context menu or an overflow drop-down.
[[nodiscard]] constexpr bool IsDropDown(StripKind k) {
    return k == StripKind::DropDownMenu || k == StripKind::ContextMenu ||
           k == StripKind::OverflowDropDown;
}
// A drop-down menu or a context menu.
[[nodiscard]] constexpr bool IsMenuThatDropsDown(StripKind k) {
    return k == StripKind::DropDownMenu || k == StripKind::ContextMenu;
}

enum class ItemKind {
    Button,
    SplitButton,
    DropDownButton,
    MenuItem,
    Separator,
    Label,
    TextBox,
    ComboBox,
    OverflowButton,
};

enum class DisplayStyle { None = 0, Text = 1, Image = 2, ImageAndText = 3 };

enum class CheckState { Unchecked = 0, Checked = 1, Indeterminate = 2 };

enum class ArrowDirection { Left = 0, Up = 1, Right = 2, Down = 3 };

// One item as a hook sees it. Item hooks paint in the item's own coordinates: the item
// rectangle is (0, 0, size).
struct ItemInfo {
    ItemKind kind = ItemKind::Button;
    StripKind strip = StripKind::ToolStrip; // the strip the item currently stands on
    QSize size;
    bool selected = false; // hot: under the pointer or chosen by keyboard
    bool pressed = false;  // for a split button: pressed as a whole
    bool checked = false;  // tool buttons
    bool enabled = true;
    CheckState checkState = CheckState::Unchecked; // menu items
    DisplayStyle displayStyle = DisplayStyle::Image;
    bool rightToLeft = false;
    bool pointerInside = false; // the mouse pointer lies within the item's bounds
    bool isOnDropDown = false;  // drop-down and split buttons that report lying on a drop-down
    bool buttonPartPressed = false; // split buttons: the button part is pressed
    QRect dropDownRect;             // split buttons: the drop-down part, item coordinates

    [[nodiscard]] QRect Rect() const { return {QPoint(0, 0), size}; }
};

// One strip as a strip hook sees it; strip hooks paint in the strip's coordinates.
struct StripInfo {
    StripKind kind = StripKind::ToolStrip;
    QSize size;
    bool rightToLeft = false;

    [[nodiscard]] QRect Rect() const { return {QPoint(0, 0), size}; }
};

struct ArrowArgs {
    ItemInfo item;
    QRect arrowRect; // item coordinates
    ArrowDirection direction = ArrowDirection::Down;
};

struct CheckArgs {
    ItemInfo item;
    QRect imageRect;       // item coordinates
    bool hasImage = true;  // the request carries a check image: only then a glyph is drawn
};

struct TextArgs {
    ItemInfo item;
    QString text;
    QRect textRect; // item coordinates
    QFont font;
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
};

struct ImageArgs {
    ItemInfo item;
    QImage image;
    QRect imageRect; // item coordinates
};

struct SeparatorArgs {
    ItemInfo item;    // kind Separator; strip and rightToLeft matter
    QRect bounds;     // the separator's bounds in the strip, painted in item coordinates
    bool vertical = false;
};

// What Initialize asks of a strip; an empty field leaves that setting alone.
struct StripSetup {
    std::optional<bool> autoSize;
    std::optional<int> height;
    std::optional<QMargins> padding;
    std::optional<bool> overflow;
    std::optional<bool> gripVisible;
    QFont font;
};

// What InitializeItem asks of an item.
struct ItemSetup {
    QMargins marginGrowth;              // added to the item's margin
    std::optional<QMargins> padding;    // replaces the item's padding
    std::optional<Qt::Alignment> textAlignment;
    std::optional<int> dropDownWidth;   // split buttons: width of the drop-down part
    int heightGrowth = 0;
    int widthGrowth = 0;
};

} // namespace capture
