#pragma once

#include <QWidget>

namespace platform::forms {

// A thin line between ribbon items: vertical in a panel, horizontal in a drop-down.
class RibbonSeparator : public QWidget {
    Q_OBJECT

public:
    explicit RibbonSeparator(Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);

    Qt::Orientation Orientation() const { return orientation_; }
    void SetOrientation(Qt::Orientation orientation);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation orientation_;
};

} // namespace platform::forms
