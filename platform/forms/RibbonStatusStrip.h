#pragma once

#include <QWidget>

class QHBoxLayout;

namespace platform::forms {

// The strip at the bottom of a ribbon window: items side by side from the left.
class RibbonStatusStrip : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 22;

    explicit RibbonStatusStrip(QWidget* parent = nullptr);

    void AddItem(QWidget* item);
    QList<QWidget*> Items() const { return items_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* layout_;
    QList<QWidget*> items_;
};

} // namespace platform::forms
