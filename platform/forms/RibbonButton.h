#pragma once

#include "platform/forms/RibbonDropDown.h"
#include "platform/forms/RibbonTag.h"

#include <QAbstractButton>
#include <QStringList>
#include <QPixmap>
#include <QPointer>
#include <QVariant>

namespace platform::forms {

// How much room a ribbon item takes: Large is a tall button with the large image over its text,
// Medium one row with the small image before the text, Compact the small image alone.
enum class RibbonElementSizeMode : int { None = 0, Overflow = 1, Compact = 2, Medium = 3, Large = 4 };

// Normal buttons click; DropDown buttons open their drop-down on any press; SplitDropDown
// buttons click on their main part and open the drop-down on their arrow part.
enum class RibbonButtonStyle : int { Normal = 0, DropDown = 1, SplitDropDown = 2 };

class RibbonButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit RibbonButton(const QString& text = {}, QWidget* parent = nullptr);
    ~RibbonButton() override;

    void SetLargeImage(const QPixmap& image);
    const QPixmap& LargeImage() const { return largeImage_; }
    void SetSmallImage(const QPixmap& image);
    const QPixmap& SmallImage() const { return smallImage_; }
    // A fitted large image is scaled into the 32-pixel box whatever its own size.
    void SetFitImage(bool fit);
    bool FitImage() const { return fitImage_; }

    void SetMaxSizeMode(RibbonElementSizeMode mode);
    RibbonElementSizeMode MaxSizeMode() const { return maxSizeMode_; }
    void SetMinSizeMode(RibbonElementSizeMode mode);
    RibbonElementSizeMode MinSizeMode() const { return minSizeMode_; }
    // The mode the button is drawn in: what its container asks for, kept within min and max.
    RibbonElementSizeMode SizeMode() const { return sizeMode_; }
    void SetSizeMode(RibbonElementSizeMode requested);

    // A large button's caption of several words is split over two lines when wider than twice
    // the image, unless the caption is kept on one line.
    void SetCaptionWraps(bool wraps);
    bool CaptionWraps() const { return captionWraps_; }
    // The caption of a large button as it is drawn, one text per line.
    QStringList LargeLines() const;

    void SetStyle(RibbonButtonStyle style);
    RibbonButtonStyle Style() const { return style_; }

    QVariant Tag() const { return property(kTagProperty); }
    void SetTag(const QVariant& tag) { setProperty(kTagProperty, tag); }

    // Drop-down entries: further buttons (drawn in Medium mode) and separators, in order. A click
    // on an entry closes the drop-down, then the entry's clicked signal runs its handlers.
    RibbonButton* AddDropDownButton(const QString& text);
    void AddDropDownItem(QWidget* item);
    void AddDropDownSeparator();
    QList<RibbonButton*> DropDownButtons() const;
    QList<QWidget*> DropDownItems() const;
    RibbonDropDown* DropDown() const { return dropDown_.data(); }
    void ShowDropDown();
    void CloseDropDown();
    bool IsDropDownVisible() const;

    // The area whose press opens the drop-down (empty for Normal buttons).
    QRect DropDownArea() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void DropDownShowing();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    RibbonDropDown* EnsureDropDown();
    QFont LargeTextFont() const;
    QFont RowFont() const;

    QPixmap largeImage_;
    QPixmap smallImage_;
    bool fitImage_ = false;
    bool captionWraps_ = true;
    RibbonElementSizeMode maxSizeMode_ = RibbonElementSizeMode::Large;
    RibbonElementSizeMode minSizeMode_ = RibbonElementSizeMode::Compact;
    RibbonElementSizeMode sizeMode_ = RibbonElementSizeMode::Large;
    RibbonButtonStyle style_ = RibbonButtonStyle::Normal;
    QPointer<RibbonDropDown> dropDown_;
};

} // namespace platform::forms
