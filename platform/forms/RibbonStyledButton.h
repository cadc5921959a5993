#pragma once

#include <QColor>
#include <QPushButton>

namespace platform::forms {

// A push button drawn in the ribbon scheme; an accent colour, when set, fills it while the pointer
// is over it or it is pressed.
class RibbonStyledButton : public QPushButton {
    Q_OBJECT

public:
    explicit RibbonStyledButton(const QString& text = {}, QWidget* parent = nullptr);

    QColor AccentColor() const { return accent_; }
    void SetAccentColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor accent_;
};

} // namespace platform::forms
