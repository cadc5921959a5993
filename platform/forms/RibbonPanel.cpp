/*
 * Positions a panel's items by hand and paints the frame and caption around them. Every change to
 * the items, text, flow or alignment goes through Arrange, which sets the button sizes, measures
 * the items, places them and stores the resulting width in width_. The size hint reports that
 * width, so it is current as soon as a setter returns.
 */
#include "platform/forms/RibbonPanel.h"

#include "platform/forms/RibbonFontFit.h"
#include "platform/forms/RibbonSeparator.h"
#include "platform/forms/RibbonThemeManager.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace platform::forms {

namespace {

constexpr int kPad = 3; // left and right
constexpr int kTop = 1;
constexpr int kGap = 1;
constexpr int kRows = 3;
// Three 22-pixel rows, or one large button.
constexpr int kContentHeight = RibbonPanel::kHeight - RibbonPanel::kCaptionHeight - 2 * kTop;

// Tells whether an item takes a column to itself. The answer for a button depends on its current
// size mode, so Arrange must set the modes before asking.
bool IsTall(QWidget* item) {
    if (qobject_cast<RibbonSeparator*>(item))
        return true;
    auto* button = qobject_cast<RibbonButton*>(item);
    return button && button->SizeMode() == RibbonElementSizeMode::Large;
}

} // namespace

RibbonPanel::RibbonPanel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Gives even an empty panel a width, taken from its caption.
    Arrange(mode_);
}

void RibbonPanel::SetText(const QString& text) {
    text_ = text;
    Arrange(mode_);
    update();
}

void RibbonPanel::SetFlowOption(bool flow) {
    flow_ = flow;
    Arrange(mode_);
}

void RibbonPanel::SetItemAlignment(RibbonItemAlignment alignment) {
    alignment_ = alignment;
    Arrange(mode_);
}

RibbonButton* RibbonPanel::AddButton(const QString& text) {
    auto* button = new RibbonButton(text);
    AddItem(button);
    return button;
}

RibbonSeparator* RibbonPanel::AddSeparator() {
    auto* separator = new RibbonSeparator(Qt::Vertical);
    AddItem(separator);
    return separator;
}

void RibbonPanel::AddItem(QWidget* item) {
    if (!item)
        return;
    item->setParent(this);
    items_.append(item);
    // Needed because setParent hides a widget, even one that was visible before.
    item->show();
    Arrange(mode_);
}

int RibbonPanel::Arrange(RibbonElementSizeMode mode) {
    // Kept so that later setters arrange again in the same mode.
    mode_ = mode;
    for (QWidget* item : items_)
        if (auto* button = qobject_cast<RibbonButton*>(item))
            button->SetSizeMode(mode);

    // Columns: a tall item is a column of its own; short items share columns of three rows.
    struct Placed {
        QWidget* item;
        QRect at;
    };
    std::vector<Placed> placed;
    int x = 0;
    int row = 0;
    int columnWidth = 0;
    auto closeColumn = [&] {
        // The gap is added only after a column that holds something, so closing an empty one
        // leaves x where it is.
        x += columnWidth + (columnWidth ? kGap : 0);
        row = 0;
        columnWidth = 0;
    };
    // 85 less the caption's 17 and two margins of 1 leaves 66, so a row is 22 pixels.
    const int rowHeight = kContentHeight / kRows;
    std::vector<QWidget*> flowing;
    for (QWidget* item : items_) {
        const QSize hint = item->sizeHint();
        if (IsTall(item)) {
            closeColumn();
            placed.push_back({item, QRect(x, 0, hint.width(), kContentHeight)});
            x += hint.width() + kGap;
            continue;
        }
        // Flowing items wait until all tall ones are placed, so they end up to the right of them
        // whatever the order of adding.
        if (flow_) {
            flowing.push_back(item);
            continue;
        }
        // Centred in its row: an item 16 high in row 1 starts at 22 + 3 = 25.
        placed.push_back(
            {item, QRect(x, row * rowHeight + (rowHeight - hint.height()) / 2, hint.width(), hint.height())});
        columnWidth = std::max(columnWidth, hint.width());
        if (++row == kRows)
            closeColumn();
    }
    closeColumn();
    if (!flowing.empty()) {
        // Rows filled left to right, as evenly as the count allows.
        const int perRow = static_cast<int>((flowing.size() + kRows - 1) / kRows);
        int widest = 0;
        for (int r = 0; r * perRow < static_cast<int>(flowing.size()); ++r) {
            int rx = x;
            for (int i = r * perRow; i < std::min<int>((r + 1) * perRow, flowing.size()); ++i) {
                const QSize hint = flowing[i]->sizeHint();
                placed.push_back({flowing[i], QRect(rx, r * rowHeight + (rowHeight - hint.height()) / 2,
                                                    hint.width(), hint.height())});
                rx += hint.width() + kGap;
            }
            widest = std::max(widest, rx - x);
        }
        x += widest;
    }
    // Each column and row has left a gap behind its last item, which is taken off here; with no
    // items the -1 is raised to 0.
    const int contentWidth = std::max(0, x - kGap);
    const int captionWidth = QFontMetrics(CaptionFont()).horizontalAdvance(text_) + 12;
    // The wider of items and caption decides. Items of 40 under a caption of 58 + 12 = 70 give an
    // inner width of 64 and a panel of 70; centring then shifts the items by 12, right alignment
    // by 24.
    const int inner = std::max(contentWidth, captionWidth - 2 * kPad);
    int offset = 0;
    if (alignment_ == RibbonItemAlignment::Center)
        offset = (inner - contentWidth) / 2;
    else if (alignment_ == RibbonItemAlignment::Right)
        offset = inner - contentWidth;
    for (const Placed& p : placed)
        p.item->setGeometry(p.at.translated(kPad + offset, kTop));
    width_ = inner + 2 * kPad;
    resize(width_, kHeight);
    // Tells an enclosing layout that the size hint has changed.
    updateGeometry();
    update();
    return width_;
}

QFont RibbonPanel::CaptionFont() const {
    return RibbonFontFit(font(), kCaptionHeight - 1);
}

QSize RibbonPanel::sizeHint() const {
    return {width_, kHeight};
}

void RibbonPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const RibbonColorTable& t = RibbonThemeManager::ColorTable();
    // The half pixel puts the one-pixel outline on pixel centres, so antialiasing does not smear
    // its straight edges over two rows.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(frame, 3, 3);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, t.PanelBackgroundTop);
    fill.setColorAt(1, t.PanelBackgroundBottom);
    p.fillPath(path, fill);
    p.setPen(t.BorderSet.Border);
    p.drawPath(path);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect caption(0, height() - kCaptionHeight, width(), kCaptionHeight);
    p.setPen(t.PanelCaptionText);
    p.setFont(CaptionFont());
    p.drawText(caption, Qt::AlignCenter, text_);
}

} // namespace platform::forms
