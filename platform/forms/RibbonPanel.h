#pragma once

#include "platform/forms/RibbonButton.h"

#include <QWidget>

namespace platform::forms {

class RibbonSeparator;

// Where a panel's items sit when its caption is wider than they are.
enum class RibbonItemAlignment : int { Left = 0, Center = 1, Right = 2 };

// A group of items in a tab with its caption below them. Large buttons take the whole height;
// other items stack three to a column, or fill three rows left to right when the panel flows.
class RibbonPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 85;
    static constexpr int kCaptionHeight = 17;

    explicit RibbonPanel(const QString& text = {}, QWidget* parent = nullptr);

    QString Text() const { return text_; }
    void SetText(const QString& text);

    void SetFlowOption(bool flow);
    bool FlowOption() const { return flow_; }
    void SetItemAlignment(RibbonItemAlignment alignment);
    RibbonItemAlignment ItemAlignment() const { return alignment_; }

    RibbonButton* AddButton(const QString& text);
    RibbonSeparator* AddSeparator();
    // Any widget: ribbon buttons, text boxes, combo boxes, separators.
    void AddItem(QWidget* item);
    QList<QWidget*> Items() const { return items_; }

    // Lays the items out with buttons drawn at most in mode; gives the width that needs.
    int Arrange(RibbonElementSizeMode mode);
    RibbonElementSizeMode SizeMode() const { return mode_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont CaptionFont() const;

    QString text_;
    bool flow_ = false;
    RibbonItemAlignment alignment_ = RibbonItemAlignment::Left;
    RibbonElementSizeMode mode_ = RibbonElementSizeMode::Large;
    QList<QWidget*> items_;
    int width_ = 0;
};

} // namespace platform::forms
