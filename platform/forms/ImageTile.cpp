/*
 * Paints a clickable tile with an image, a description, a title and a header text. The setters
 * store a value and ask for a repaint; no geometry is cached, since the rect methods compute each
 * area from the current size, fonts and offsets. Those areas depend on each other: the description
 * starts right of the image and ends above the title. paintEvent draws the face first and puts the
 * strip, border, image and texts over it.
 */
#include "platform/forms/ImageTile.h"

#include <QPainter>
#include <QPainterPath>

namespace platform::forms {

namespace {
constexpr int kInset = 1; // the transparent margin around the face
constexpr int kStrip = 4; // theme strip along the bottom
constexpr int kRightPad = 6;
} // namespace

ImageTile::ImageTile(QWidget* parent) : QAbstractButton(parent) {
    // Hover makes Qt repaint the tile when the pointer enters or leaves; paintEvent relies on that
    // to switch between the two face colours.
    setAttribute(Qt::WA_Hover);
    // Lets what lies behind the tile show through the margin that paintEvent leaves unpainted.
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    resize(kDefaultSize);
}

void ImageTile::SetBaseColor(const QColor& colour) {
    baseColor_ = colour;
    update();
}

void ImageTile::SetHighlightColor(const QColor& colour) {
    highlightColor_ = colour;
    update();
}

void ImageTile::SetColorTheme(TileColorTheme theme) {
    theme_ = theme;
    update();
}

void ImageTile::SetTextColor(const QColor& colour) {
    textColor_ = colour;
    update();
}

void ImageTile::SetImage(const QPixmap& image) {
    image_ = image;
    update();
}

void ImageTile::SetImageSize(const QSize& size) {
    imageSize_ = size;
    update();
}

void ImageTile::SetTitle(const QString& title) {
    title_ = title;
    update();
}

void ImageTile::SetTitleFont(const QFont& font) {
    titleFont_ = font;
    update();
}

void ImageTile::SetDescription(const QString& description) {
    description_ = description;
    update();
}

void ImageTile::SetHeaderText(const QString& text) {
    headerText_ = text;
    update();
}

void ImageTile::SetImageOffset(const QPoint& offset) {
    imageOffset_ = offset;
    update();
}

void ImageTile::SetDescriptionOffset(const QPoint& offset) {
    descriptionOffset_ = offset;
    update();
}

void ImageTile::SetTitleOffset(const QPoint& offset) {
    titleOffset_ = offset;
    update();
}

void ImageTile::SetTextOffset(const QPoint& offset) {
    textOffset_ = offset;
    update();
}

void ImageTile::SetShowBorder(bool show) {
    showBorder_ = show;
    update();
}

QRect ImageTile::FaceRect() const {
    return rect().adjusted(kInset, kInset, -kInset, -kInset);
}

QRect ImageTile::ImageRect() const {
    return QRect(imageOffset_, imageSize_);
}

// Without an image the description moves left into its place. QRect's right() is the last column
// inside, hence the + 1: an image at x 10 and 64 wide ends at 73, so the text counts from 74.
QRect ImageTile::DescriptionRect() const {
    const int left = (image_.isNull() ? 0 : ImageRect().right() + 1) + descriptionOffset_.x();
    const int top = descriptionOffset_.y();
    const int bottom = TitleRect().top() - 1;
    // The max keeps the area from turning upside down when the title leaves no room above it.
    return QRect(QPoint(left, top), QPoint(width() - kRightPad - 1, std::max(top, bottom)))
        .translated(textOffset_);
}

// The vertical offset is measured up from the tile's bottom edge. In a tile 100 high, an offset of
// 8 and a font height of 20 give rows 72 to 91.
QRect ImageTile::TitleRect() const {
    const int height = QFontMetrics(titleFont_).height();
    const int bottom = this->height() - titleOffset_.y();
    return QRect(titleOffset_.x(), bottom - height, width() - titleOffset_.x() - kRightPad, height)
        .translated(textOffset_);
}

QFont ImageTile::HeaderFont() const {
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    return small;
}

// Measured with the same font that paintEvent draws with; a different one would cut the text or
// misplace it. The area is as wide as the text and ends 6 before the right edge, so longer text
// grows to the left.
QRect ImageTile::HeaderRect() const {
    const QFontMetrics fm(HeaderFont());
    const int w = fm.horizontalAdvance(headerText_);
    return QRect(width() - kRightPad - w, 4, w, fm.height()).translated(textOffset_);
}

void ImageTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect face = FaceRect();
    // A disabled tile does not light up under the pointer.
    const bool hot = isEnabled() && underMouse();
    QColor fill = hot ? highlightColor_ : baseColor_;
    // Darkens whichever colour was chosen above, so a press shows both with the pointer over the
    // tile and from the keyboard.
    if (isDown())
        fill = fill.darker(110);
    p.fillRect(face, fill);
    // Keyboard focus shows the strip as well, without the highlight colour. In a tile 100 high the
    // face ends at row 98 and the strip covers rows 95 to 98.
    if (hot || hasFocus())
        p.fillRect(QRect(face.left(), face.bottom() + 1 - kStrip, face.width(), kStrip),
                   TileThemeColor(theme_));
    if (showBorder_) {
        p.setPen(textColor_);
        // An outline reaches one pixel past its rect to the right and bottom, so the rect is made
        // one smaller to stay on the face.
        p.drawRect(face.adjusted(0, 0, -1, -1));
    }
    // The pixmap is scaled to the set image size, whatever its own size is.
    if (!image_.isNull())
        p.drawPixmap(ImageRect(), image_);
    p.setPen(textColor_);
    // Drawn before any setFont call, so the description uses the widget's own font; the header and
    // title below each set theirs.
    p.drawText(DescriptionRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, description_);
    if (!headerText_.isEmpty()) {
        p.setFont(HeaderFont());
        p.drawText(HeaderRect(), Qt::AlignRight | Qt::AlignVCenter, headerText_);
    }
    if (!title_.isEmpty()) {
        p.setFont(titleFont_);
        p.drawText(TitleRect(), Qt::AlignLeft | Qt::AlignVCenter, title_);
    }
}

} // namespace platform::forms
