#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace platform::forms {

// A ring of spokes that turns while Active: the lead spoke has the full colour and the spokes
// behind it fade. Its background is transparent; while inactive it paints nothing.
class ActivityIndicator : public QWidget {
    Q_OBJECT

public:
    explicit ActivityIndicator(QWidget* parent = nullptr);

    bool Active() const { return active_; }
    void SetActive(bool active);

    QColor Color() const { return color_; }
    void SetColor(const QColor& color);

    int InnerRadius() const { return innerRadius_; }
    void SetInnerRadius(int radius);
    int OuterRadius() const { return outerRadius_; }
    void SetOuterRadius(int radius);
    // At least one spoke.
    int SpokeCount() const { return spokeCount_; }
    void SetSpokeCount(int count);
    int SpokeThickness() const { return spokeThickness_; }
    void SetSpokeThickness(int thickness);
    // Milliseconds between two steps of one spoke; at least 1.
    int RotationInterval() const { return rotationInterval_; }
    void SetRotationInterval(int milliseconds);

    // The index of the lead spoke; spoke i points at i / SpokeCount of a turn clockwise from
    // twelve o'clock.
    int Position() const { return position_; }
    // The angle of spoke index in degrees, clockwise from twelve o'clock.
    double SpokeAngle(int index) const;
    bool IsSpinning() const { return timer_.isActive(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Step();

    bool active_ = false;
    QColor color_ = QColor(135, 206, 235);
    int innerRadius_ = 8;
    int outerRadius_ = 10;
    int spokeCount_ = 10;
    int spokeThickness_ = 4;
    int rotationInterval_ = 80;
    int position_ = 0;
    QTimer timer_;
};

} // namespace platform::forms
