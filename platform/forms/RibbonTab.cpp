#include "platform/forms/RibbonTab.h"

#include "platform/forms/RibbonPanel.h"

#include <QResizeEvent>

namespace platform::forms {

namespace {
constexpr int kMargin = 3;
constexpr int kSpacing = 3;
} // namespace

RibbonTab::RibbonTab(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {}

void RibbonTab::SetText(const QString& text) {
    text_ = text;
    emit TextChanged();
}

RibbonPanel* RibbonTab::AddPanel(const QString& text) {
    auto* panel = new RibbonPanel(text);
    AddPanel(panel);
    return panel;
}

void RibbonTab::AddPanel(RibbonPanel* panel) {
    if (!panel)
        return;
    panel->setParent(this);
    panels_.append(panel);
    panel->show();
    Arrange(width());
}

void RibbonTab::Arrange(int width) {
    std::vector<int> widths;
    int total = kMargin;
    for (RibbonPanel* panel : panels_) {
        widths.push_back(panel->Arrange(RibbonElementSizeMode::Large));
        total += widths.back() + kSpacing;
    }
    for (int i = static_cast<int>(panels_.size()) - 1; i >= 0 && total > width; --i) {
        const int smaller = panels_[i]->Arrange(RibbonElementSizeMode::Medium);
        if (smaller >= widths[i]) { // long captions on one row can take more room than two
            panels_[i]->Arrange(RibbonElementSizeMode::Large);
            continue;
        }
        total -= widths[i] - smaller;
        widths[i] = smaller;
    }
    int x = kMargin;
    for (int i = 0; i < static_cast<int>(panels_.size()); ++i) {
        panels_[i]->move(x, kMargin);
        x += widths[i] + kSpacing;
    }
}

void RibbonTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange(event->size().width());
}

} // namespace platform::forms
