#include "capture/skin/GlossyToolStripRenderer.h"

#include "capture/FontFamilies.h"
#include "capture/skin/ClipScope.h"
#include "capture/skin/SmoothingScope.h"
#include "capture/skin/TextHintScope.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <cmath>
#include <stdexcept>

namespace capture {

struct GlossyToolStripRenderer::ItemColorSet {
    QColor outerTopStart, outerTopEnd;
    QColor outerBottomStart, outerBottomEnd;
    QColor innerTopStart, innerTopEnd;
    QColor innerBottomStart, innerBottomEnd;
    QColor borderStart, borderEnd;
};

struct GlossyToolStripRenderer::Palette {
    static constexpr QRgb kTransparent = 0x00ffffff;

    ItemColorSet menuItemSelectedColors{QColor(242, 244, 246, 127),     QColor(236, 241, 247, 127),
                                        QColor(231, 238, 247, 127),     QColor(236, 241, 247, 127),
                                        QColor::fromRgba(kTransparent), QColor::fromRgba(kTransparent),
                                        QColor::fromRgba(kTransparent), QColor::fromRgba(kTransparent),
                                        QColor(174, 207, 247),          QColor(174, 207, 247)};
    ItemColorSet disabledSelectedColors{QColor(242, 244, 246, 127),     QColor(236, 241, 247, 127),
                                        QColor(231, 238, 247, 127),     QColor(236, 241, 247, 127),
                                        QColor::fromRgba(kTransparent), QColor::fromRgba(kTransparent),
                                        QColor::fromRgba(kTransparent), QColor::fromRgba(kTransparent),
                                        QColor(212, 212, 212),          QColor(195, 195, 195)};
    ItemColorSet selectedColors{QColor(255, 255, 251), QColor(255, 249, 227), QColor(255, 242, 201),
                                QColor(248, 251, 254), QColor(248, 251, 254), QColor(237, 242, 250),
                                QColor(215, 228, 244), QColor(193, 210, 232), QColor(187, 202, 219),
                                QColor(177, 195, 216)};
    ItemColorSet pressedColors{QColor(201, 212, 228), QColor(177, 195, 216), QColor(170, 188, 211),
                               QColor(207, 220, 237), QColor(221, 232, 241), QColor(216, 228, 241),
                               QColor(207, 220, 237), QColor(207, 219, 236), QColor(187, 202, 219),
                               QColor(177, 195, 216)};
    // Same colours as pressed, kept as sets of their own.
    ItemColorSet checkedColors = pressedColors;
    ItemColorSet checkedSelectedColors = pressedColors;

    QColor disabledTextColor{167, 167, 167};
    QColor disabledArrowColor{167, 167, 167};
    QColor statusStripTextColor{30, 57, 91};
    QColor menuTextColor{30, 57, 91};
    QColor arrowColor{30, 57, 91};
    QColor stripBackColor1{250, 252, 253};
    QColor stripBackColor2{230, 240, 250};
    QColor stripBackColor3{220, 230, 244};
    QColor stripBackColor4{221, 233, 247};
    QColor stripBackColor5{228, 239, 251};
    QColor stripBackColor6{205, 218, 234};
    QColor stripBackColor7{160, 175, 195};
    QColor stripBackColor8{204, 217, 234};
    QColor stripBackColor9{241, 245, 251};
    QColor stripBorderColor{240, 240, 240};
    QColor menuLineDarkColor{226, 227, 227};
    QColor menuLineLightColor{255, 255, 255};
    QColor itemCheckColor1{175, 208, 247};
    QColor itemCheckColor2{12, 18, 161};
    QColor gripDarkColor{114, 152, 204};
    QColor gripLightColor{248, 248, 248};
};

namespace {

constexpr qreal kItemCut = 1.2;
constexpr qreal kCheckPenWidth = 1.6;
constexpr int kMenuSeparatorInset = 25;
constexpr qreal kArrowHalfWidth = 3.5;
constexpr qreal kArrowHalfDepth = 2;

// The skin's geometry puts whole coordinates on pixel centres; Qt puts them on pixel corners.
// Anti-aliased strokes and fills are shifted by half a pixel so a 1-px line at x covers column x.
class PixelCentres {
public:
    explicit PixelCentres(QPainter& g) : g(g) {
        g.save();
        g.translate(0.5, 0.5);
    }
    ~PixelCentres() { g.restore(); }
    PixelCentres(const PixelCentres&) = delete;
    PixelCentres& operator=(const PixelCentres&) = delete;

private:
    QPainter& g;
};

int Right(const QRect& r) {
    return r.x() + r.width();
}
int Bottom(const QRect& r) {
    return r.y() + r.height();
}
bool HasArea(const QRect& r) {
    return r.width() > 0 && r.height() > 0;
}

QLinearGradient Vertical(const QRect& over, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(0, over.y(), 0, Bottom(over));
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

// A bell-shaped blend: the end colour at mid-height, falling to the start colour at both ends.
QLinearGradient SigmaBell(const QRect& over, const QColor& start, const QColor& end) {
    QLinearGradient gradient(0, over.y(), 0, Bottom(over));
    constexpr int kSteps = 16;
    constexpr double kSharpness = 4.0;
    const double lo = std::erf(-kSharpness / 2);
    const double hi = std::erf(kSharpness / 2);
    for (int i = 0; i <= kSteps; ++i) {
        const double t = double(i) / kSteps;
        const double u = t <= 0.5 ? t / 0.5 : (1 - t) / 0.5;
        const double f = (std::erf(kSharpness * (u - 0.5)) - lo) / (hi - lo);
        const auto mix = [f](int a, int b) { return int(std::lround(a + (b - a) * f)); };
        gradient.setColorAt(t, QColor(mix(start.red(), end.red()), mix(start.green(), end.green()),
                                      mix(start.blue(), end.blue()), mix(start.alpha(), end.alpha())));
    }
    return gradient;
}

void FillVertical(QPainter& g, const QRect& band, const QRect& gradientRect, const QColor& top,
                  const QColor& bottom) {
    if (!HasArea(band) || !HasArea(gradientRect))
        return;
    g.fillRect(band, QBrush(Vertical(gradientRect, top, bottom)));
}

// A line over whole pixels, both end points included.
void HLine(QPainter& g, int x1, int x2, int y, const QColor& c) {
    if (x2 >= x1)
        g.fillRect(x1, y, x2 - x1 + 1, 1, c);
}
void VLine(QPainter& g, int x, int y1, int y2, const QColor& c) {
    if (y2 >= y1)
        g.fillRect(x, y1, 1, y2 - y1 + 1, c);
}

QImage Greyed(const QImage& source) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(row[x]);
            const int light = 255 - (255 - grey) * 2 / 5;
            row[x] = qRgba(light, light, light, qAlpha(row[x]));
        }
    }
    return image;
}

} // namespace

GlossyToolStripRenderer::GlossyToolStripRenderer() {
    Colors();
}

const GlossyToolStripRenderer::Palette& GlossyToolStripRenderer::Colors() {
    static const Palette palette;
    return palette;
}

GlossyToolStripRenderer& GlossyToolStripRenderer::Instance() {
    static GlossyToolStripRenderer instance;
    return instance;
}

QPainterPath GlossyToolStripRenderer::CutCornerPath(const QRect& r, qreal cut) {
    const qreal left = r.x();
    const qreal top = r.y();
    const qreal right = r.x() + r.width() - 1;
    const qreal bottom = r.y() + r.height() - 1;
    QPainterPath path;
    path.moveTo(left + cut, top);
    path.lineTo(right - cut, top);
    path.lineTo(right, top + cut);
    path.lineTo(right, bottom - cut);
    path.lineTo(right - cut, bottom);
    path.lineTo(left + cut, bottom);
    path.lineTo(left, bottom - cut);
    path.lineTo(left, top + cut);
    path.closeSubpath();
    return path;
}

bool GlossyToolStripRenderer::IsPressedToolItem(const ItemInfo& item) {
    if (item.strip == StripKind::MenuStrip || IsDropDown(item.strip))
        return false;
    const bool dropDownItem = item.kind == ItemKind::DropDownButton || item.kind == ItemKind::SplitButton;
    return item.pressed || (dropDownItem && item.isOnDropDown);
}

StripSetup GlossyToolStripRenderer::Initialize(StripKind strip) const {
    StripSetup setup;
    switch (strip) {
    case StripKind::MenuStrip:
        setup.overflow = false;
        break;
    case StripKind::ContextMenu:
        break;
    default:
        setup.autoSize = false;
        setup.height = 32;
        setup.padding = QMargins(5, 2, 5, 2);
        setup.overflow = false;
        setup.gripVisible = false;
        break;
    }
    setup.font = FontFamilies::ScreenFont(FontFamilies::Skin(), 9);
    return setup;
}

ItemSetup GlossyToolStripRenderer::InitializeItem(ItemKind kind, DisplayStyle style) const {
    ItemSetup setup;
    // Only image-only items get the wider side margins.
    if (style == DisplayStyle::Image)
        setup.marginGrowth = QMargins(4, 0, 4, 0);
    const auto pad = [&](QMargins image, QMargins text) {
        if (style == DisplayStyle::Image) {
            setup.padding = image;
        } else if (style == DisplayStyle::Text) {
            setup.padding = text;
        } else {
            setup.padding = QMargins(25, 3, 0, 3);
            setup.textAlignment = Qt::AlignVCenter | Qt::AlignRight;
        }
    };
    switch (kind) {
    case ItemKind::SplitButton:
        setup.dropDownWidth = 17;
        pad({3, 0, 3, 0}, {14, 3, 15, 3});
        break;
    case ItemKind::DropDownButton:
        pad({7, 0, 7, 0}, {14, 3, 15, 3});
        break;
    case ItemKind::Button:
        pad({4, 0, 4, 0}, {15, 3, 15, 3});
        break;
    case ItemKind::Separator:
        setup.heightGrowth = 1;
        break;
    case ItemKind::OverflowButton:
        setup.widthGrowth = 25;
        break;
    default:
        break;
    }
    return setup;
}

void GlossyToolStripRenderer::DrawItemBorder(QPainter& g, const QRect& r, const ItemColorSet& set) const {
    SmoothingScope smooth(g);
    PixelCentres centres(g);
    const QRect over = r.adjusted(-1, -1, 1, 1);
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(QBrush(SigmaBell(over, set.borderStart, set.borderEnd)), 1));
    g.drawPath(CutCornerPath(r, kItemCut));
}

void GlossyToolStripRenderer::DrawItemGradient(QPainter& g, const QRect& r, const ItemColorSet& set,
                                               bool border) const {
    if (!HasArea(r))
        return;
    const QRect r1 = r.adjusted(1, 1, -1, -1);
    const int h = r1.height() / 2;
    const QRect upper(r1.x(), r1.y(), r1.width(), h);
    const QRect lower(r1.x(), r1.y() + h, r1.width(), r1.height() - h);
    const QRect upperGradient = upper.adjusted(-1, -1, 1, 1);
    const QRect lowerGradient = lower.adjusted(-1, -1, 1, 1);
    FillVertical(g, upper, upperGradient, set.outerTopStart, set.outerTopEnd);
    FillVertical(g, lower, lowerGradient, set.outerBottomStart, set.outerBottomEnd);

    const QRect r2 = r1.adjusted(1, 1, -1, -1);
    const int h2 = r2.height() / 2 + 1;
    FillVertical(g, QRect(r2.x(), r2.y(), r2.width(), h2), upperGradient, set.innerTopStart, set.innerTopEnd);
    FillVertical(g, QRect(r2.x(), r2.y() + h2, r2.width(), r2.height() - h2), lowerGradient,
                 set.innerBottomStart, set.innerBottomEnd);
    if (border)
        DrawItemBorder(g, r, set);
}

void GlossyToolStripRenderer::OnRenderButtonBackground(QPainter& g, const ItemInfo& item) const {
    if (!item.selected && !item.pressed && !item.checked)
        return;
    const Palette& c = Colors();
    const ItemColorSet* set = nullptr;
    if (item.enabled) {
        if (item.checked)
            set = item.pressed    ? &c.pressedColors
                  : item.selected ? &c.checkedSelectedColors
                                  : &c.checkedColors;
        else
            set = item.pressed ? &c.pressedColors : &c.selectedColors;
    } else if (item.selected && !item.pointerInside) {
        set = &c.disabledSelectedColors;
    }
    if (set)
        DrawItemGradient(g, item.Rect(), *set, true);
}

void GlossyToolStripRenderer::OnRenderDropDownButtonBackground(QPainter& g, const ItemInfo& item) const {
    if (!item.selected && !item.pressed)
        return;
    const Palette& c = Colors();
    if (item.enabled)
        DrawItemGradient(g, item.Rect(), item.pressed ? c.pressedColors : c.selectedColors, true);
    else if (!item.pointerInside)
        DrawItemGradient(g, item.Rect(), c.disabledSelectedColors, true);
}

void GlossyToolStripRenderer::DrawDropDownArrow(QPainter& g, const ItemInfo& item) const {
    OnRenderArrow(g, ArrowArgs{item, item.dropDownRect, ArrowDirection::Down});
}

void GlossyToolStripRenderer::OnRenderSplitButtonBackground(QPainter& g, const ItemInfo& item) const {
    const Palette& c = Colors();
    if (!item.selected && !item.pressed) {
        // Nothing behind an idle split button; its arrow still shows.
        DrawDropDownArrow(g, item);
        return;
    }
    if (item.enabled) {
        const bool exactlyOne = item.pressed != item.buttonPartPressed;
        const ItemColorSet& set = exactlyOne ? c.pressedColors : c.selectedColors;
        DrawSplitButton(g, item, set, set, c.menuItemSelectedColors);
    } else if (!item.pointerInside) {
        DrawItemGradient(g, item.Rect(), c.disabledSelectedColors, true);
    }
    DrawDropDownArrow(g, item);
}

void GlossyToolStripRenderer::DrawSplitButton(QPainter& g, const ItemInfo& item, const ItemColorSet& button,
                                              const ItemColorSet& dropDown,
                                              const ItemColorSet& divider) const {
    const QRect f = item.Rect();
    QRect d = item.dropDownRect;
    if (!HasArea(f) || !HasArea(d))
        return;
    QRect b = f;
    int x = 0;
    if (d.x() > 0) {
        b.setWidth(d.x());
        d = QRect(d.x() - 1, d.y(), d.width() + 1, d.height());
        x = d.x();
    } else {
        b.setWidth(b.width() - (d.width() - 2));
        b.moveLeft(Right(d) - 1);
        d.setWidth(d.width() + 1);
        x = Right(d) - 1;
    }
    DrawItemGradient(g, b, button, false);
    DrawItemGradient(g, d, dropDown, false);

    const QRect over(f.x() + x, f.y(), 1, f.height() + 1);
    const int y1 = f.y() + 1;
    const int y2 = Bottom(f) - 1;
    if (y2 >= y1)
        g.fillRect(QRect(f.x() + x, y1, 1, y2 - y1 + 1),
                   QBrush(SigmaBell(over, divider.borderStart, divider.borderEnd)));
    DrawItemBorder(g, f, button);
}

void GlossyToolStripRenderer::OnRenderMenuItemBackground(QPainter& g, const ItemInfo& item) const {
    const Palette& c = Colors();
    const bool menuStrip = item.strip == StripKind::MenuStrip;
    if (!menuStrip && !IsMenuThatDropsDown(item.strip)) {
        // A menu item standing on a tool or status strip: a plain highlight from the table.
        if (!item.enabled || !HasArea(item.Rect()))
            return;
        const QRect r = item.Rect();
        if (item.pressed) {
            g.fillRect(r, QBrush(Vertical(r, skinTable.MenuItemPressedGradientBegin(),
                                          skinTable.MenuItemPressedGradientEnd())));
        } else if (item.selected) {
            g.fillRect(r, QBrush(Vertical(r, skinTable.MenuItemSelectedGradientBegin(),
                                          skinTable.MenuItemSelectedGradientEnd())));
            g.setPen(skinTable.MenuItemBorder());
            g.setBrush(Qt::NoBrush);
            g.drawRect(r.adjusted(0, 0, -1, -1));
        }
        return;
    }
    if (!item.selected)
        return;
    const QRect menuItemRect(3, 0, item.size.width() - 5, item.size.height());
    if (item.enabled) {
        if (HasArea(menuItemRect))
            DrawItemGradient(g, menuItemRect, c.menuItemSelectedColors, true);
    } else if (menuStrip) {
        DrawItemGradient(g, item.Rect(), c.disabledSelectedColors, true);
    } else if (HasArea(menuItemRect)) {
        DrawItemGradient(g, menuItemRect, c.disabledSelectedColors, true);
    }
}

void GlossyToolStripRenderer::OnRenderItemCheck(QPainter& g, const CheckArgs& e) const {
    const Palette& c = Colors();
    QRect box = e.imageRect.adjusted(-2, -2, 2, 2);
    if (box.top() > 0)
        box = QRect(box.x(), 0, box.width(), box.height() + box.top());
    if (box.height() <= e.item.size.height())
        box.setHeight(e.item.size.height());
    box.setWidth(box.height());

    SmoothingScope smooth(g);
    PixelCentres centres(g);
    const QPainterPath frame = CutCornerPath(box, kItemCut);
    g.fillPath(frame, skinTable.CheckBackground());
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(c.itemCheckColor1, 1));
    g.drawPath(frame);

    if (!e.hasImage)
        return;
    const CheckState state = e.item.kind == ItemKind::MenuItem ? e.item.checkState : CheckState::Unchecked;
    if (state == CheckState::Checked) {
        const int cx = box.x() + box.width() / 2 + 1;
        const int cy = box.y() + box.height() / 2 - 2;
        const QPointF tick[] = {
            {qreal(cx - 4), qreal(cy)}, {qreal(cx - 2), qreal(cy + 4)}, {qreal(cx + 3), qreal(cy - 5)}};
        g.setPen(QPen(c.itemCheckColor2, kCheckPenWidth));
        g.drawPolyline(tick, 3);
    } else if (state == CheckState::Indeterminate) {
        const int cx = box.x() + box.width() / 2;
        const int cy = box.y() + box.height() / 2;
        const QPointF diamond[] = {{qreal(cx - 3), qreal(cy)},
                                   {qreal(cx), qreal(cy - 3)},
                                   {qreal(cx + 3), qreal(cy)},
                                   {qreal(cx), qreal(cy + 3)}};
        g.setPen(Qt::NoPen);
        g.setBrush(c.itemCheckColor2);
        g.drawPolygon(diamond, 4);
    }
}

void GlossyToolStripRenderer::OnRenderItemText(QPainter& g, const TextArgs& e) const {
    const Palette& c = Colors();
    const QColor color = !e.item.enabled            ? c.disabledTextColor
                         : IsDropDown(e.item.strip) ? QColor(Qt::black)
                                                    : c.menuTextColor;
    QRect r = e.textRect;
    if (IsPressedToolItem(e.item))
        r.translate(1, 1);
    g.save();
    g.setPen(color);
    g.setFont(e.font);
    {
        TextHintScope hint(g);
        g.drawText(r, e.flags, e.text);
    }
    g.restore();
}

void GlossyToolStripRenderer::OnRenderItemImage(QPainter& g, const ImageArgs& e) const {
    if (e.image.isNull())
        return;
    if (e.item.kind == ItemKind::MenuItem && e.item.checkState != CheckState::Unchecked)
        return; // the check box stands in its place
    QRect r = e.imageRect;
    if (IsPressedToolItem(e.item))
        r.translate(1, 1);
    if (e.item.enabled)
        g.drawImage(r, e.image);
    else
        g.drawImage(r.topLeft(), Greyed(e.image));
}

void GlossyToolStripRenderer::OnRenderArrow(QPainter& g, const ArrowArgs& e) const {
    const QRect& a = e.arrowRect;
    if (!HasArea(a))
        return;
    int x = 0;
    int y = 0;
    switch (e.direction) {
    case ArrowDirection::Left:
    case ArrowDirection::Right:
        x = Right(a) - (a.width() - 4) / 2;
        y = a.y() + a.height() / 2;
        break;
    case ArrowDirection::Up:
    case ArrowDirection::Down:
        x = a.x() + a.width() / 2;
        y = Bottom(a) - (a.height() - 3) / 2;
        if (e.item.kind == ItemKind::DropDownButton) {
            if (e.item.rightToLeft)
                x += 1;
            x -= e.item.displayStyle == DisplayStyle::Image ? 1 : 10;
        }
        break;
    default:
        throw std::invalid_argument("arrow direction must be left, up, right or down");
    }
    y -= 1;
    if (IsPressedToolItem(e.item)) {
        x += 1;
        y += 1;
    }
    const qreal fx = x;
    const qreal fy = y;
    QPolygonF triangle;
    switch (e.direction) {
    case ArrowDirection::Right:
        triangle << QPointF(fx - kArrowHalfDepth, fy - kArrowHalfWidth)
                 << QPointF(fx - kArrowHalfDepth, fy + kArrowHalfWidth) << QPointF(fx + kArrowHalfDepth, fy);
        break;
    case ArrowDirection::Left:
        triangle << QPointF(fx + kArrowHalfDepth, fy - kArrowHalfWidth)
                 << QPointF(fx + kArrowHalfDepth, fy + kArrowHalfWidth) << QPointF(fx - kArrowHalfDepth, fy);
        break;
    case ArrowDirection::Down:
        triangle << QPointF(fx - kArrowHalfWidth, fy - kArrowHalfDepth)
                 << QPointF(fx + kArrowHalfWidth, fy - kArrowHalfDepth) << QPointF(fx, fy + kArrowHalfDepth);
        break;
    case ArrowDirection::Up:
        triangle << QPointF(fx - kArrowHalfWidth, fy + kArrowHalfDepth)
                 << QPointF(fx + kArrowHalfWidth, fy + kArrowHalfDepth) << QPointF(fx, fy - kArrowHalfDepth);
        break;
    }
    const Palette& c = Colors();
    const QColor color = !e.item.enabled ? c.disabledArrowColor
                         : (IsDropDown(e.item.strip) || e.item.strip == StripKind::MenuStrip)
                             ? QColor(Qt::black)
                             : c.arrowColor;
    // Whole coordinates are pixel centres across the arrow (a 7-px base with a 1-px tip) and
    // pixel edges along it, so no row or column of pixel centres lies on the base.
    const bool across = e.direction == ArrowDirection::Up || e.direction == ArrowDirection::Down;
    g.save();
    g.translate(across ? 0.5 : 0, across ? 0 : 0.5);
    g.setPen(Qt::NoPen);
    g.setBrush(color);
    g.drawPolygon(triangle);
    g.restore();
}

void GlossyToolStripRenderer::OnRenderSeparator(QPainter& g, const SeparatorArgs& e) const {
    const Palette& c = Colors();
    QColor dark;
    QColor light;
    int inset = 0;
    bool mirrored = false;
    int shorten = 0;
    if (IsMenuThatDropsDown(e.item.strip)) {
        dark = c.menuLineDarkColor;
        light = c.menuLineLightColor;
        inset = kMenuSeparatorInset;
        mirrored = e.item.rightToLeft;
    } else if (e.item.strip == StripKind::StatusStrip) {
        dark = skinTable.SeparatorDark();
        light = skinTable.SeparatorLight();
    } else {
        // Tool strips: the same etched line from the table, kept clear of the strip's edges.
        dark = skinTable.SeparatorDark();
        light = skinTable.SeparatorLight();
        shorten = 3;
    }
    const QRect& s = e.bounds;
    if (e.vertical) {
        const int x = s.width() / 2;
        VLine(g, x, s.y() + shorten, Bottom(s) - shorten, dark);
        VLine(g, x + 1, s.y() + shorten, Bottom(s) - shorten, light);
    } else {
        const int y = s.height() / 2;
        const int x1 = mirrored ? s.x() : s.x() + inset;
        const int x2 = mirrored ? Right(s) - inset : Right(s);
        HLine(g, x1 + shorten, x2 - shorten, y, dark);
        HLine(g, x1 + shorten, x2 - shorten, y + 1, light);
    }
}

void GlossyToolStripRenderer::OnRenderImageMargin(QPainter& g, const StripInfo& strip,
                                                  const QRect& marginArea) const {
    if (!IsMenuThatDropsDown(strip.kind)) {
        if (HasArea(marginArea)) {
            QLinearGradient gradient(marginArea.x(), 0, Right(marginArea), 0);
            gradient.setColorAt(0, skinTable.ImageMarginGradientBegin());
            gradient.setColorAt(0.5, skinTable.ImageMarginGradientMiddle());
            gradient.setColorAt(1, skinTable.ImageMarginGradientEnd());
            g.fillRect(marginArea, QBrush(gradient));
        }
        return;
    }
    const Palette& c = Colors();
    QRect m(marginArea.x() + (strip.rightToLeft ? 1 : 5), marginArea.y() + 2, marginArea.width(),
            marginArea.height() - 4);
    if (HasArea(m))
        g.fillRect(m, skinTable.ImageMarginGradientBegin());
    if (strip.rightToLeft) {
        VLine(g, m.x() - 1, m.y(), Bottom(m), c.menuLineLightColor);
        VLine(g, m.x(), m.y(), Bottom(m), c.menuLineDarkColor);
    } else {
        VLine(g, Right(m), m.y(), Bottom(m), c.menuLineLightColor);
        VLine(g, Right(m) - 1, m.y(), Bottom(m), c.menuLineDarkColor);
    }
}

void GlossyToolStripRenderer::OnRenderToolStripBackground(QPainter& g, const StripInfo& strip) const {
    const Palette& c = Colors();
    const int w = strip.size.width();
    const int h = strip.size.height();
    if (IsMenuThatDropsDown(strip.kind)) {
        const QRect area = strip.Rect();
        ClipScope clip(g, CutCornerPath(area.adjusted(0, 0, 1, 1), 0));
        g.fillPath(CutCornerPath(area, 0), c.stripBorderColor);
        return;
    }
    if (strip.kind == StripKind::StatusStrip) {
        const QRectF fill(0, 1.5, w, h - 2);
        if (fill.width() > 0 && fill.height() > 0)
            g.fillRect(fill, c.stripBackColor9);
        FillVertical(g, QRect(0, 0, w, 5), QRect(0, 0, w, 5), c.stripBackColor8, c.stripBackColor9);
        return;
    }
    if (w <= 0 || h <= 0)
        return;
    const int half = h / 2;
    const QRect upper(0, 0, w, half);
    const QRect lower(0, half, w, h - half - 3);
    FillVertical(g, upper, upper, c.stripBackColor1, c.stripBackColor2);
    FillVertical(g, lower, lower, c.stripBackColor3, c.stripBackColor4);
    const QColor lines[] = {c.stripBackColor5, c.stripBackColor6, c.stripBackColor7};
    for (int i = 0; i < 3; ++i) {
        const int y = h - 3 + i;
        if (y >= 0)
            g.fillRect(0, y, w, 1, lines[i]);
    }
}

void GlossyToolStripRenderer::OnRenderToolStripBorder(QPainter& g, const StripInfo& strip,
                                                      const QRect& connectedArea) const {
    if (!IsMenuThatDropsDown(strip.kind))
        return;
    const Palette& c = Colors();
    if (!connectedArea.isEmpty())
        g.fillRect(connectedArea, c.stripBorderColor);
    const QRect p = strip.Rect();
    if (!HasArea(p))
        return;
    ClipScope clip(g, CutCornerPath(p.adjusted(0, 0, 1, 1), 0));
    g.save();
    {
        SmoothingScope smooth(g);
        PixelCentres centres(g);
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(c.menuLineLightColor, 1));
        g.drawPath(CutCornerPath(p.adjusted(1, 1, -1, -1), 0));
        g.setPen(QPen(skinTable.MenuBorder(), 1));
        g.drawPath(CutCornerPath(p, 0));
    }
    g.setPen(QPen(skinTable.MenuBorder(), 1));
    g.drawLine(Right(p), Bottom(p), Right(p) - 1, Bottom(p) - 1);
    g.restore();
}

void GlossyToolStripRenderer::OnRenderStatusStripSizingGrip(QPainter& g, const StripInfo& strip,
                                                            const QRect& gripArea) const {
    const Palette& c = Colors();
    for (int row = 0; row < 3; ++row) {
        const int y = Bottom(gripArea) - 5 - 4 * row;
        for (int i = 0; i < 3 - row; ++i) {
            const int x = strip.rightToLeft ? gripArea.x() + 1 + 4 * i : Right(gripArea) - 5 - 4 * i;
            g.fillRect(x + 1, y + 1, 2, 2, c.gripLightColor);
            g.fillRect(x, y, 2, 2, c.gripDarkColor);
        }
    }
}

void GlossyToolStripRenderer::OnRenderToolStripContentPanelBackground(QPainter& g, const QRect& panel) const {
    if (!HasArea(panel))
        return;
    g.fillRect(panel, QBrush(Vertical(panel, skinTable.ToolStripContentPanelGradientEnd(),
                                      skinTable.ToolStripContentPanelGradientBegin())));
}

void GlossyToolStripRenderer::OnRenderGrip(QPainter& g, const QRect& gripRect,
                                           Qt::Orientation stripOrientation) const {
    if (!HasArea(gripRect))
        return;
    const QColor dark = skinTable.GripDark();
    const QColor light = skinTable.GripLight();
    const auto dot = [&](int x, int y) {
        g.fillRect(x + 1, y + 1, 2, 2, light);
        g.fillRect(x, y, 2, 2, dark);
    };
    if (stripOrientation == Qt::Horizontal) {
        const int x = gripRect.x() + (gripRect.width() - 3) / 2;
        for (int y = gripRect.y() + 2; y + 3 <= Bottom(gripRect) - 2; y += 4)
            dot(x, y);
    } else {
        const int y = gripRect.y() + (gripRect.height() - 3) / 2;
        for (int x = gripRect.x() + 2; x + 3 <= Right(gripRect) - 2; x += 4)
            dot(x, y);
    }
}

} // namespace capture
