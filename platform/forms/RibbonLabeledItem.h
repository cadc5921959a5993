#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace platform::forms {

// A one-row ribbon item: an optional label, then an edit part of a set width.
class RibbonLabeledItem : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 22;

    QString LabelText() const;
    void SetLabelText(const QString& text);
    bool LabelVisible() const { return labelVisible_; }
    void SetLabelVisible(bool visible);

    // The width of the edit part.
    int TextBoxWidth() const;
    void SetTextBoxWidth(int width);

protected:
    RibbonLabeledItem(QWidget* edit, QWidget* parent);

private:
    QHBoxLayout* layout_;
    QLabel* label_;
    QWidget* edit_;
    bool labelVisible_ = false;
};

} // namespace platform::forms
