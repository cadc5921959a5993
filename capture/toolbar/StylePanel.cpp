/*
 * Builds, lays out and paints a rounded glass panel that offers sixteen fixed colours and, in text
 * mode, a font-size list. The selected colour has no field of its own: it is the back colour of
 * the current-colour swatch, which palette clicks, mode resets and the colour dialog overwrite. A
 * mode switch shows or hides the font area, changes the width and lays the children out again. A
 * resize also renews the window mask, so the visible shape follows the painted outline.
 */
#include "capture/toolbar/StylePanel.h"

#include "capture/Resources.h"
#include "capture/skin/ControlPaintHelper.h"
#include "capture/skin/RoundedRectangle.h"
#include "capture/skin/SmoothingScope.h"
#include "capture/toolbar/ColorSwatch.h"
#include "platform/tools/ColorPickerDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QRegion>

#include <algorithm>

namespace capture {

namespace {

// The inner height is 38 - 2 * 2 = 34, which holds two rows of 16 px swatches at a pitch of 18.
constexpr int kPadding = 2;
// Equals kTextModeWidth - kLineModeWidth (268 - 189), so the palette gets the same 185 px in both
// modes. Change the three together.
constexpr int kFontSizePanelWidth = 79;
// Shared by the window mask and the painted outlines; with different values the mask would cut
// into the border at the corners.
constexpr int kArcSize = 8;
// Fraction of the height where the glass's light upper part ends.
constexpr qreal kGlassPosition = 0.45;
// A base colour at or below this alpha gets no highlight band.
constexpr int kHighlightAlphaThreshold = 80;

// The colour both modes start with; it equals the palette's red entry.
const QColor kRed(255, 0, 0);

// The shifts come in the order alpha, red, green, blue. The sums are clamped because QColor turns
// invalid when a component leaves 0 to 255: a green of 240 shifted by 24 gives 255, not 264.
QColor ShiftColor(const QColor& c, int a, int r, int g, int b) {
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return QColor(clamp(c.red() + r), clamp(c.green() + g), clamp(c.blue() + b),
                  clamp(c.alpha() + a));
}

} // namespace

// Partly transparent, so the gradient shows through the light line drawn just inside the border.
const QColor StylePanel::innerBorderColor(255, 255, 255, 200);

// The children must exist before ApplyMode touches them. The signals are connected last, so
// setting up the defaults reports nothing to the handlers.
StylePanel::StylePanel(QWidget* parent) : QWidget(parent) {
    InitializeComponent();
    ApplyMode(false);

    // Table order: top row left to right, then the bottom row.
    const QColor colors[16] = {
        {0, 0, 0},       {153, 153, 153}, {128, 0, 0},   {128, 128, 0},
        {0, 128, 0},     {0, 0, 128},     {128, 0, 128}, {0, 128, 128},
        {255, 255, 255}, {192, 192, 192}, {255, 0, 0},   {255, 255, 0},
        {0, 255, 0},     {0, 0, 255},     {255, 0, 255}, {0, 255, 255},
    };
    // Colours and swatches are paired by index alone, so the table above and the order of
    // `palette` must change together.
    for (std::size_t i = 0; i < palette.size(); ++i) {
        ColorSwatch* swatch = palette[i];
        swatch->SetBackColor(colors[i]);
        // The swatch pointer is captured by value because the loop variable is gone when a click
        // arrives. The colour is read from the swatch at that moment.
        connect(swatch, &ColorSwatch::Clicked, this, [this, swatch] { OnSwatchClicked(swatch); });
    }
    // The signal's index is ignored; FontSize() reads the entry's text, which is already the new
    // one here.
    connect(fontSizeComboBox, &QComboBox::currentIndexChanged, this,
            [this](int) { OnFontSizeChanged(FontSize()); });
    connect(currentColorSwatch, &ColorSwatch::Clicked, this, &StylePanel::OnCurrentColorClicked);
    setCursor(Qt::PointingHandCursor);
}

StylePanel::~StylePanel() = default;

void StylePanel::InitializeComponent() {
    setObjectName(QStringLiteral("stylePanel"));
    setFocusPolicy(Qt::NoFocus);
    // A press between the swatches stays with the panel instead of reaching the editor beneath.
    setAttribute(Qt::WA_NoMousePropagation);
    // No child exists yet, but Qt holds back the resize event of a hidden widget until it is
    // shown, so LayoutChildren does not run on null pointers. For the same reason the layout is
    // also called directly below.
    resize(kTextModeWidth, kHeight);

    fontSizePanel = new QWidget(this);
    fontSizePanel->setObjectName(QStringLiteral("fontSizePanel"));
    fontSizeLabel = new QLabel(fontSizePanel);
    fontSizeLabel->setObjectName(QStringLiteral("fontSizeLabel"));
    fontSizeLabel->setGeometry(0, 0, 20, 34);
    fontSizeLabel->setPixmap(QPixmap::fromImage(Resources::Text()));
    fontSizeLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fontSizeComboBox = new QComboBox(fontSizePanel);
    fontSizeComboBox->setObjectName(QStringLiteral("fontSizeComboBox"));
    fontSizeComboBox->setGeometry(23, 6, 53, 20);
    fontSizeComboBox->setEditable(false);
    fontSizeComboBox->setFocusPolicy(Qt::NoFocus);
    // FontSize() parses these texts with toInt, so they must stay plain integers. Index 4, the
    // default, is "12".
    for (const char* size : {"8", "9", "10", "11", "12", "14", "16", "20", "24"})
        fontSizeComboBox->addItem(QString::fromLatin1(size));
    fontSizeComboBox->setCurrentIndex(kDefaultFontSizeIndex);

    palettePanel = new QWidget(this);
    palettePanel->setObjectName(QStringLiteral("palettePanel"));
    auto makeSwatch = [this](const char* name) {
        auto* swatch = new ColorSwatch(palettePanel);
        swatch->setObjectName(QString::fromLatin1(name));
        return swatch;
    };
    currentColorSwatch = makeSwatch("currentColorSwatch");
    currentColorSwatch->setGeometry(3, 0, 34, 34);
    blackSwatch = makeSwatch("blackSwatch");
    graySwatch = makeSwatch("graySwatch");
    maroonSwatch = makeSwatch("maroonSwatch");
    oliveSwatch = makeSwatch("oliveSwatch");
    greenSwatch = makeSwatch("greenSwatch");
    navySwatch = makeSwatch("navySwatch");
    purpleSwatch = makeSwatch("purpleSwatch");
    tealSwatch = makeSwatch("tealSwatch");
    whiteSwatch = makeSwatch("whiteSwatch");
    silverSwatch = makeSwatch("silverSwatch");
    redSwatch = makeSwatch("redSwatch");
    yellowSwatch = makeSwatch("yellowSwatch");
    limeSwatch = makeSwatch("limeSwatch");
    blueSwatch = makeSwatch("blueSwatch");
    magentaSwatch = makeSwatch("magentaSwatch");
    cyanSwatch = makeSwatch("cyanSwatch");
    // Reading order, eight to a row; the geometry below and the constructor's colour table both
    // rely on it.
    palette = {blackSwatch,  graySwatch,   maroonSwatch, oliveSwatch, greenSwatch, navySwatch,
               purpleSwatch, tealSwatch,   whiteSwatch,  silverSwatch, redSwatch,  yellowSwatch,
               limeSwatch,   blueSwatch,   magentaSwatch, cyanSwatch};
    // Entry 10, redSwatch, falls in column 2, row 1, at x = 40 + 2 * 18 = 76, y = 18. The last
    // column ends at 40 + 7 * 18 + 16 = 182, inside the palette's 185 px.
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int column = static_cast<int>(i % 8);
        const int row = static_cast<int>(i / 8);
        palette[i]->setGeometry(40 + column * 18, row * 18, 16, 16);
    }
    LayoutChildren();
}

QColor StylePanel::SelectedColor() const { return currentColorSwatch->BackColor(); }

void StylePanel::SetSelectedColor(const QColor& color) { currentColorSwatch->SetBackColor(color); }

int StylePanel::FontSize() const { return fontSizeComboBox->currentText().toInt(); }

void StylePanel::Reset() { ApplyMode(false); }

void StylePanel::ResetForText() { ApplyMode(true); }

// FontSizeChanged is raised only if the index really moves: a reset from 16 reports 12, a reset
// from 12 reports nothing. The colour reset raises no ColorChanged.
void StylePanel::ApplyMode(bool textMode) {
    SetSelectedColor(kRed);
    fontSizeComboBox->setCurrentIndex(kDefaultFontSizeIndex);
    // Hidden explicitly rather than by the panel's own visibility, so the mode holds while the
    // panel itself is hidden.
    fontSizePanel->setVisible(textMode);
    // Visibility is set before this, since the layout depends on it. The direct LayoutChildren
    // call covers a hidden panel and an unchanged width, where no resize event comes at once.
    resize(textMode ? kTextModeWidth : kLineModeWidth, height());
    LayoutChildren();
}

void StylePanel::LayoutChildren() {
    // The font area is docked left inside the padding; the palette takes the rest.
    const QRect inner = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    // isHidden() tells the area's own state; isVisible() would also be false whenever the panel
    // itself is not shown.
    const bool fontArea = !fontSizePanel->isHidden();
    fontSizePanel->setGeometry(inner.x(), inner.y(), kFontSizePanelWidth, inner.height());
    const int left = fontArea ? inner.x() + kFontSizePanelWidth : inner.x();
    // QRect::right() is the last pixel inside, hence the + 1. At 268 px wide, left is 81 and the
    // width is 265 + 1 - 81 = 185.
    palettePanel->setGeometry(left, inner.y(), inner.right() + 1 - left, inner.height());
}

// The default table is made on demand in a const method, so `colorTable` is mutable. A later
// SetColorTable may end the life of the table behind the returned reference.
const ClipColorTable& StylePanel::ColorTable() const {
    if (!colorTable)
        colorTable = std::make_shared<const ClipColorTable>();
    return *colorTable;
}

// A null table is allowed: the ColorTable() call in the loop then creates the default one.
// update() merely schedules painting, so the new colours are in place by then.
void StylePanel::SetColorTable(std::shared_ptr<const ClipColorTable> table) {
    colorTable = std::move(table);
    update();
    for (ColorSwatch* swatch : palette)
        swatch->SetBorderColor(ColorTable().BorderColor());
}

// Virtual hook between the click and the signal; an override that does not call this version keeps
// the signal from being sent.
void StylePanel::OnColorChanged(const QColor& color) { emit ColorChanged(color); }

void StylePanel::OnFontSizeChanged(int fontSize) { emit FontSizeChanged(fontSize); }

// The colour is stored before it is announced, so a listener that reads SelectedColor() gets the
// new one.
void StylePanel::OnSwatchClicked(ColorSwatch* swatch) {
    SetSelectedColor(swatch->BackColor());
    OnColorChanged(SelectedColor());
}

void StylePanel::OnCurrentColorClicked() {
    // The dialog hands back the colour it was given on cancel, so its answer is always usable.
    SetSelectedColor(platform::tools::ColorPickerDialog::PickColor(SelectedColor(), window()));
}

void StylePanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutChildren();
    UpdateRegion();
}

// Pixels outside the mask are neither shown nor hit by the mouse, so it has to be rebuilt from the
// full rectangle after a resize.
void StylePanel::UpdateRegion() {
    const QPainterPath path = RoundedRectangle::CreatePath(rect(), kArcSize, RoundStyle::All, false);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void StylePanel::paintEvent(QPaintEvent*) {
    QPainter g(this);
    PaintGlass(g, rect(), ColorTable());
}

// Layers go from back to front: gradient, highlight, glow, border, inner line. The painter's state
// is saved and restored, because the caller may go on drawing with it.
void StylePanel::PaintGlass(QPainter& g, const QRect& client, const ClipColorTable& table) {
    g.save();
    // Intersecting narrows a clip the caller has already set instead of replacing it.
    g.setClipRect(client, Qt::IntersectClip);
    SmoothingScope smoothing(g);
    const QColor base = table.BackColorEnd();
    // Room for the border pen on the right and bottom.
    const QRect r = client.adjusted(0, 0, -1, -1);

    // Runs straight down. The short step from 0.45 to 0.50 between the light upper part and the
    // base colour makes the visible edge of the glass.
    QLinearGradient gradient(0, r.top(), 0, r.top() + r.height());
    gradient.setColorAt(0, ShiftColor(base, 0, 35, 24, 9));
    gradient.setColorAt(kGlassPosition, ShiftColor(base, 0, 13, 8, 3));
    gradient.setColorAt(kGlassPosition + 0.05, base);
    gradient.setColorAt(1, ShiftColor(base, 0, 68, 69, 54));
    const QPainterPath body = RoundedRectangle::CreatePath(r, kArcSize, RoundStyle::All, false);
    g.fillPath(body, gradient);

    if (base.alpha() > kHighlightAlphaThreshold) {
        QRect top = r;
        // Truncated to whole pixels: for a 38 px panel, r is 37 high and the band int(16.65) = 16.
        top.setHeight(static_cast<int>(r.height() * kGlassPosition));
        g.fillPath(RoundedRectangle::CreatePath(top, kArcSize, RoundStyle::Top, false),
                   QColor(255, 255, 255, 80));
    }

    // Centred on the bottom edge, so only its upper half lights the panel.
    const qreal glowTop = r.y() + r.height() * kGlassPosition;
    // With r 37 high the glow runs from 16.65 for 40.7 px to 57.35, so its centre lies at 37, the
    // bottom edge. The clip set above cuts off the lower half.
    const QRectF glow(r.x(), glowTop, r.width(), (r.height() - r.height() * kGlassPosition) * 2);
    ControlPaintHelper::DrawGlow(g, glow, Qt::white, 170, 0);

    // Pixel-centred strokes, so a 1-px line covers one pixel row.
    g.translate(0.5, 0.5);
    // drawPath also fills with the current brush, which would cover the glass.
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(table.BorderColor(), 1));
    g.drawPath(body);
    // One pixel inside the border on all sides, so the two lines lie next to each other.
    g.setPen(QPen(innerBorderColor, 1));
    g.drawPath(RoundedRectangle::CreatePath(r.adjusted(1, 1, -1, -1), kArcSize, RoundStyle::All,
                                            false));
    g.restore();
}

} // namespace capture
