#pragma once

#include "platform/forms/RibbonTag.h"
#include "platform/forms/TileColorTheme.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPixmap>

namespace platform::forms {

// A launcher tile: a coloured face with an image at the top left, a description to the right of
// the image, a title line along the bottom and a small header text at the top right. Outside its
// rounded face the tile is transparent.
class ImageTile : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr QSize kDefaultSize{180, 90};
    static constexpr QSize kDefaultImageSize{64, 64};

    explicit ImageTile(QWidget* parent = nullptr);

    QColor BaseColor() const { return baseColor_; }
    void SetBaseColor(const QColor& colour);
    // The face colour while the pointer is over the tile.
    QColor HighlightColor() const { return highlightColor_; }
    void SetHighlightColor(const QColor& colour);
    TileColorTheme ColorTheme() const { return theme_; }
    void SetColorTheme(TileColorTheme theme);
    QColor TextColor() const { return textColor_; }
    void SetTextColor(const QColor& colour);

    const QPixmap& Image() const { return image_; }
    void SetImage(const QPixmap& image);
    QSize ImageSize() const { return imageSize_; }
    void SetImageSize(const QSize& size);

    QString Title() const { return title_; }
    void SetTitle(const QString& title);
    QFont TitleFont() const { return titleFont_; }
    void SetTitleFont(const QFont& font);
    QString Description() const { return description_; }
    void SetDescription(const QString& description);
    QString HeaderText() const { return headerText_; }
    void SetHeaderText(const QString& text);

    // The image's top left corner.
    QPoint ImageOffset() const { return imageOffset_; }
    void SetImageOffset(const QPoint& offset);
    // From the image's right edge and the tile's top.
    QPoint DescriptionOffset() const { return descriptionOffset_; }
    void SetDescriptionOffset(const QPoint& offset);
    // From the tile's left edge and its bottom edge.
    QPoint TitleOffset() const { return titleOffset_; }
    void SetTitleOffset(const QPoint& offset);
    // Moves every text of the tile.
    QPoint TextOffset() const { return textOffset_; }
    void SetTextOffset(const QPoint& offset);

    bool ShowBorder() const { return showBorder_; }
    void SetShowBorder(bool show);

    QVariant Tag() const { return property(kTagProperty); }
    void SetTag(const QVariant& tag) { setProperty(kTagProperty, tag); }

    QRect FaceRect() const;
    QRect ImageRect() const;
    QRect DescriptionRect() const;
    QRect TitleRect() const;
    QRect HeaderRect() const;

    QSize sizeHint() const override { return kDefaultSize; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont HeaderFont() const;

    QColor baseColor_ = QColor(27, 161, 226);
    QColor highlightColor_ = QColor(60, 180, 240);
    QColor textColor_ = Qt::white;
    TileColorTheme theme_ = TileColorTheme::Blue;
    QPixmap image_;
    QSize imageSize_ = kDefaultImageSize;
    QString title_;
    QFont titleFont_;
    QString description_;
    QString headerText_;
    QPoint imageOffset_{10, 10};
    QPoint descriptionOffset_{10, 10};
    QPoint titleOffset_{10, 5};
    QPoint textOffset_{0, 0};
    bool showBorder_ = false;
};

} // namespace platform::forms
