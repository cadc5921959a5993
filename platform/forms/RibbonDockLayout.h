#pragma once

#include <QLayout>

namespace platform::forms {

enum class DockStyle { Top, Bottom, Left, Right, Fill };

// Docks widgets to the sides of a window, the first added outermost: a Top widget takes its own
// height across the full remaining width, a Right widget its own width down the remaining height,
// and Fill widgets share what is left. Hidden widgets take no room.
class RibbonDockLayout : public QLayout {
    Q_OBJECT

public:
    explicit RibbonDockLayout(QWidget* parent = nullptr);
    ~RibbonDockLayout() override;

    void AddWidget(QWidget* widget, DockStyle dock);
    // Inserts before the item at index (0 = outermost).
    void InsertWidget(int index, QWidget* widget, DockStyle dock);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        DockStyle dock;
    };
    QList<Entry> entries_;
};

} // namespace platform::forms
