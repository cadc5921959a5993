#pragma once

#include <QFrame>

class QVBoxLayout;

namespace platform::forms {

// The pop-up list below a drop-down or split button.
class RibbonDropDown : public QFrame {
    Q_OBJECT

public:
    explicit RibbonDropDown(QWidget* owner);

    void AddItem(QWidget* item);
    QList<QWidget*> Items() const { return items_; }

    // Shows the list below the owner's lower left corner.
    void Popup(QWidget* owner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* layout_;
    QList<QWidget*> items_;
};

} // namespace platform::forms
