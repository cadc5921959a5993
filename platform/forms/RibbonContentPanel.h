#pragma once

#include <QWidget>

namespace platform::forms {

// The body of a ribbon dialog, in the scheme's content colour; its controls are placed by the
// dialog in its own coordinates.
class RibbonContentPanel : public QWidget {
    Q_OBJECT

public:
    explicit RibbonContentPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform::forms
