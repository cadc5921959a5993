#pragma once

#include <QWidget>

namespace platform::forms {

class RibbonStyledButton;

// The strip at the bottom of a ribbon dialog. Its button panel, at the right edge, holds OK and
// Cancel; the dialog that owns the bar closes on them.
class DialogButtonBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 53;
    static constexpr int kButtonPanelWidth = 253;

    explicit DialogButtonBar(QWidget* parent = nullptr);

    RibbonStyledButton* OkButton() const { return ok_; }
    RibbonStyledButton* CancelButton() const { return cancel_; }
    QWidget* ButtonPanel() const { return panel_; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* panel_;
    RibbonStyledButton* ok_;
    RibbonStyledButton* cancel_;
};

} // namespace platform::forms
