/*
 * Draws and operates a ribbon button in three sizes and three styles. Size mode and style together
 * decide the size hint, which part clicks or opens, and the painting, so these must agree on the
 * same constants and fonts. A left press inside DropDownArea() opens the drop-down; other presses
 * go to QAbstractButton, which uses hitButton() as its test. The drop-down is created when the
 * first entry is added and kept for later use.
 */
#include "platform/forms/RibbonButton.h"

#include "platform/forms/RibbonDropDown.h"
#include "platform/forms/RibbonFontFit.h"
#include "platform/forms/RibbonSeparator.h"
#include "platform/forms/RibbonThemeManager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace platform::forms {

namespace {

constexpr int kLargeHeight = 66;
constexpr int kLargeImage = 32;
constexpr int kRowHeight = 22;
constexpr int kSmallImage = 16;
constexpr int kArrowWidth = 12;
// The split line of a large split button: the image part above clicks, the text part opens.
constexpr int kLargeSplitY = kLargeImage + 4;
// The 66 - 36 = 30 pixels under the split line are shared by two caption lines of 15 each.
constexpr int kLargeLineHeight = (kLargeHeight - kLargeSplitY) / 2;

// Fills a downward triangle 6 wide and 3 high. The painter is left without a pen, so text has to
// be drawn before the arrow or after setting the pen again.
void DrawArrow(QPainter& p, const QPoint& centre, const QColor& colour) {
    const QPointF points[] = {centre + QPointF(-3, -1.5), centre + QPointF(3, -1.5),
                              centre + QPointF(0, 1.5)};
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(points, 3);
}

QPixmap ForState(const QPixmap& image, const QWidget* widget) {
    if (widget->isEnabled() || image.isNull())
        return image;
    QStyleOption option;
    option.initFrom(widget);
    return widget->style()->generatedIconPixmap(QIcon::Disabled, image, &option);
}

} // namespace

RibbonButton::RibbonButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    // Hover tracking makes Qt repaint on enter and leave, which the underMouse() test in
    // paintEvent() depends on.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

RibbonButton::~RibbonButton() = default;

void RibbonButton::SetLargeImage(const QPixmap& image) {
    largeImage_ = image;
    // No new layout is needed: the size hint reserves the image box whether or not there is an
    // image.
    update();
}

void RibbonButton::SetSmallImage(const QPixmap& image) {
    smallImage_ = image;
    update();
}

void RibbonButton::SetFitImage(bool fit) {
    fitImage_ = fit;
    update();
}

void RibbonButton::SetMaxSizeMode(RibbonElementSizeMode mode) {
    maxSizeMode_ = mode;
    // Applies the new limit at once: a Large button limited to Medium shrinks here. Raising the
    // limit does not enlarge it until a larger mode is requested.
    SetSizeMode(sizeMode_);
}

void RibbonButton::SetMinSizeMode(RibbonElementSizeMode mode) {
    minSizeMode_ = mode;
    SetSizeMode(sizeMode_);
}

void RibbonButton::SetSizeMode(RibbonElementSizeMode requested) {
    // Taking the smaller limit keeps the lower bound from exceeding the upper one, as std::clamp
    // requires: min Large with max Medium gives Medium.
    const int lo = static_cast<int>(std::min(minSizeMode_, maxSizeMode_));
    const int hi = static_cast<int>(maxSizeMode_);
    // The floor of 2 rules out None and Overflow, so a request for Overflow yields Compact at the
    // default limits.
    const int value = std::clamp(static_cast<int>(requested), std::max(lo, 2), std::max(hi, 2));
    const auto mode = static_cast<RibbonElementSizeMode>(value);
    if (mode == sizeMode_)
        return;
    sizeMode_ = mode;
    updateGeometry();
    update();
}

void RibbonButton::SetStyle(RibbonButtonStyle style) {
    style_ = style;
    updateGeometry();
    update();
}

RibbonDropDown* RibbonButton::EnsureDropDown() {
    // A drop-down destroyed elsewhere reads as null through the QPointer and is replaced here.
    if (!dropDown_)
        dropDown_ = new RibbonDropDown(this);
    return dropDown_.data();
}

RibbonButton* RibbonButton::AddDropDownButton(const QString& text) {
    auto* button = new RibbonButton(text);
    AddDropDownItem(button);
    return button;
}

void RibbonButton::AddDropDownItem(QWidget* item) {
    EnsureDropDown()->AddItem(item);
}

void RibbonButton::AddDropDownSeparator() {
    AddDropDownItem(new RibbonSeparator(Qt::Horizontal));
}

QList<QWidget*> RibbonButton::DropDownItems() const {
    return dropDown_ ? dropDown_->Items() : QList<QWidget*>();
}

QList<RibbonButton*> RibbonButton::DropDownButtons() const {
    QList<RibbonButton*> buttons;
    for (QWidget* item : DropDownItems())
        if (auto* button = qobject_cast<RibbonButton*>(item))
            buttons.append(button);
    return buttons;
}

void RibbonButton::ShowDropDown() {
    // Emitted before the emptiness test so that handlers can still fill the drop-down, even when
    // none exists yet.
    emit DropDownShowing();
    if (!dropDown_ || dropDown_->Items().isEmpty())
        return;
    dropDown_->Popup(this);
    update();
}

void RibbonButton::CloseDropDown() {
    if (dropDown_)
        dropDown_->hide();
}

bool RibbonButton::IsDropDownVisible() const {
    return dropDown_ && dropDown_->isVisible();
}

// A Normal button gets an empty rectangle, which contains no point, so a press on it opens
// nothing. For split buttons, a Large one 50 wide yields the 50 by 30 area from y 36, and an
// 80-wide Medium one the 12 columns from x 68.
QRect RibbonButton::DropDownArea() const {
    switch (style_) {
    case RibbonButtonStyle::Normal:
        return {};
    case RibbonButtonStyle::DropDown:
        return rect();
    case RibbonButtonStyle::SplitDropDown:
        break;
    }
    if (sizeMode_ == RibbonElementSizeMode::Large)
        return QRect(0, kLargeSplitY, width(), height() - kLargeSplitY);
    return QRect(width() - kArrowWidth, 0, kArrowWidth, height());
}

void RibbonButton::SetCaptionWraps(bool wraps) {
    if (wraps == captionWraps_)
        return;
    captionWraps_ = wraps;
    updateGeometry();
    update();
}

QFont RibbonButton::LargeTextFont() const {
    return RibbonFontFit(font(), kLargeLineHeight);
}

QFont RibbonButton::RowFont() const {
    return RibbonFontFit(font(), kRowHeight - 2);
}

QStringList RibbonButton::LargeLines() const {
    const QString caption = text();
    const QFontMetrics fm(LargeTextFont());
    const int full = fm.horizontalAdvance(caption);
    if (!captionWraps_ || !caption.contains(' ') || full <= 2 * kLargeImage)
        return {caption};
    // Break at the space that leaves the longer line shortest.
    int best = -1;
    // Only a split narrower than the whole caption counts, and on a tie the earlier space stays.
    // With words 30, 24 and 28 wide and 3-pixel spaces, the caption is 88, over the limit of 64;
    // the splits measure max(30, 55) = 55 and max(57, 28) = 57, so the first space wins.
    int bestWidth = full;
    for (int i = caption.indexOf(' '); i >= 0; i = caption.indexOf(' ', i + 1)) {
        const int w =
            std::max(fm.horizontalAdvance(caption.left(i)), fm.horizontalAdvance(caption.mid(i + 1)));
        if (w < bestWidth) {
            bestWidth = w;
            best = i;
        }
    }
    if (best < 0)
        return {caption};
    return {caption.left(best), caption.mid(best + 1)};
}

QSize RibbonButton::sizeHint() const {
    const bool arrow = style_ != RibbonButtonStyle::Normal;
    const QFontMetrics fm(sizeMode_ == RibbonElementSizeMode::Large ? LargeTextFont() : RowFont());
    switch (sizeMode_) {
    case RibbonElementSizeMode::Large: {
        int widest = 0;
        const QStringList lines = LargeLines();
        for (int i = 0; i < lines.size(); ++i) {
            const bool last = i == lines.size() - 1;
            // The arrow follows the last line, so only that line makes room for it: lines of 40
            // and 35 with an arrow need 47, and the hint becomes 57 wide.
            widest = std::max(widest, fm.horizontalAdvance(lines[i]) + (last && arrow ? kArrowWidth : 0));
        }
        return {std::max(kLargeImage + 10, widest + 10), kLargeHeight};
    }
    case RibbonElementSizeMode::Medium:
        // A 40-pixel text gives 4 + 16 + 4 + 40 + 6 = 70, or 82 with an arrow.
        return {4 + kSmallImage + 4 + fm.horizontalAdvance(text()) + 6 + (arrow ? kArrowWidth : 0),
                kRowHeight};
    default:
        return {kRowHeight + (arrow ? kArrowWidth : 0), kRowHeight};
    }
}

// QAbstractButton asks this whether a mouse position counts as a click, so a DropDown button does
// not click by mouse and a split button clicks only outside its arrow part.
bool RibbonButton::hitButton(const QPoint& pos) const {
    if (!rect().contains(pos) || style_ == RibbonButtonStyle::DropDown)
        return false;
    return !DropDownArea().contains(pos);
}

void RibbonButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && DropDownArea().contains(event->position().toPoint())) {
        event->accept();
        ShowDropDown();
        // Returning without the base class keeps the button from going down, so the release gives
        // no click.
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void RibbonButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const RibbonColorTable& t = RibbonThemeManager::ColorTable();
    // An open drop-down keeps the button highlighted after the pointer has moved off it.
    const bool hot = isEnabled() && (underMouse() || IsDropDownVisible());
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (hot || isDown() || isChecked()) {
        QPainterPath path;
        path.addRoundedRect(frame, 3, 3);
        p.fillPath(path, isDown() || isChecked() ? t.ButtonPressedBackground : t.ButtonHoverBackground);
        p.setPen(t.ButtonHoverBorder);
        p.drawPath(path);
        if (style_ == RibbonButtonStyle::SplitDropDown) {
            const QRect area = DropDownArea();
            if (sizeMode_ == RibbonElementSizeMode::Large)
                p.drawLine(QPointF(1, area.top() + 0.5), QPointF(width() - 1, area.top() + 0.5));
            else
                p.drawLine(QPointF(area.left() + 0.5, 1), QPointF(area.left() + 0.5, height() - 1));
        }
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor textColour =
        isEnabled() ? t.Text : palette().color(QPalette::Disabled, QPalette::WindowText);
    const bool arrow = style_ != RibbonButtonStyle::Normal;
    p.setPen(textColour);

    if (sizeMode_ == RibbonElementSizeMode::Large) {
        const QRect imageBox((width() - kLargeImage) / 2, 3, kLargeImage, kLargeImage);
        const QPixmap image = ForState(largeImage_.isNull() ? smallImage_ : largeImage_, this);
        if (!image.isNull()) {
            QRect target = imageBox;
            if (!fitImage_ && !largeImage_.isNull()) {
                // Without fitting, a 24 by 24 image keeps its size and is centred, while a 48 by
                // 48 one is reduced to 32 by 32. Sizes are device-independent, so a 64-pixel image
                // with a pixel ratio of 2 counts as 32.
                QSize own = image.deviceIndependentSize().toSize().boundedTo(imageBox.size());
                target = QRect(QPoint(0, 0), own);
                target.moveCenter(imageBox.center());
            }
            p.drawPixmap(target, image);
        }
        const QStringList lines = LargeLines();
        p.setFont(LargeTextFont());
        const QFontMetrics fm(p.font());
        int y = kLargeSplitY;
        for (int i = 0; i < lines.size(); ++i) {
            const bool last = i == lines.size() - 1;
            // Line and arrow are centred as one block: in a button 60 wide, a last line of 30
            // takes 42, starts at x 9 and has its arrow centred at 45.
            const int lineWidth = fm.horizontalAdvance(lines[i]) + (last && arrow ? kArrowWidth : 0);
            const int x = (width() - lineWidth) / 2;
            p.drawText(QRect(x, y, lineWidth, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
            if (last && arrow) {
                p.setRenderHint(QPainter::Antialiasing);
                DrawArrow(p, QPoint(x + lineWidth - kArrowWidth / 2, y + fm.height() / 2 + 1), textColour);
                p.setRenderHint(QPainter::Antialiasing, false);
            }
            y += fm.height();
        }
        return;
    }
    // The large image stands in when there is no small one and is scaled down to the 16-pixel box.
    const QPixmap image = ForState(smallImage_.isNull() ? largeImage_ : smallImage_, this);
    const QRect imageBox(sizeMode_ == RibbonElementSizeMode::Medium ? 4 : 3, (height() - kSmallImage) / 2,
                         kSmallImage, kSmallImage);
    if (!image.isNull())
        p.drawPixmap(imageBox, image);
    if (sizeMode_ == RibbonElementSizeMode::Medium) {
        p.setFont(RowFont());
        // In Medium mode right() is 19, the image's last column, so the text starts at 24,
        // matching the 4 + 16 + 4 in the size hint.
        const int x = imageBox.right() + 5;
        const int right = width() - (arrow ? kArrowWidth : 0) - 2;
        p.drawText(QRect(x, 0, right - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
    if (arrow) {
        p.setRenderHint(QPainter::Antialiasing);
        DrawArrow(p, QPoint(width() - kArrowWidth / 2, height() / 2), textColour);
    }
}

} // namespace platform::forms
