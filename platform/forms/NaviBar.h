#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace platform::forms {

class NaviBand;

// The looks a navigation bar can take; each ribbon scheme picks one.
enum class NaviLayoutStyle : int {
    Office2003Blue = 0,
    Office2003Green = 1,
    Office2003Silver = 2,
    Office2007Blue = 3,
    Office2007Black = 4,
    Office2007Silver = 5,
    Office2010Blue = 6,
    Office2010Silver = 7,
    Office2010Black = 8,
    Office2013White = 9,
};

// A side bar with a caption strip and bands; the active band's client area fills the rest.
class NaviBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCaptionHeight = 26;
    static constexpr int kDefaultWidth = 200;

    explicit NaviBar(QWidget* parent = nullptr);

    QString Text() const { return text_; }
    void SetText(const QString& text);
    NaviLayoutStyle LayoutStyle() const { return layoutStyle_; }
    void SetLayoutStyle(NaviLayoutStyle style);
    bool Collapsed() const { return collapsed_; }
    void SetCollapsed(bool collapsed);
    // The bar's own back colour, kept whatever palette the scheme gives it; none: the palette's.
    QColor BackColor() const;
    void SetBackColor(const QColor& colour);
    double ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(double factor) { scaleFactor_ = factor; }

    // The bar takes the band over; the first band added becomes the active one.
    void AddBand(NaviBand* band);
    QList<NaviBand*> Bands() const { return bands_; }
    NaviBand* ActiveBand() const { return active_; }
    void SetActiveBand(NaviBand* band);

    // The width the bar asks of its window's layout, never below the minimum width.
    int PreferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(int width);

    // The caption strip's colours for the current layout style.
    QColor CaptionColor() const;
    QColor BorderColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void LayoutStyleChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();

    QString text_;
    NaviLayoutStyle layoutStyle_ = NaviLayoutStyle::Office2010Silver;
    bool collapsed_ = false;
    double scaleFactor_ = 1.0;
    QColor backColor_;
    QList<NaviBand*> bands_;
    NaviBand* active_ = nullptr;
    int preferredWidth_ = kDefaultWidth;
};

} // namespace platform::forms
