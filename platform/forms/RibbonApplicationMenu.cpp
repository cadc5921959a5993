/*
 * Builds a menu whose content area is a plain fixed-size widget wrapped in a disabled action.
 */
#include "platform/forms/RibbonApplicationMenu.h"

#include "platform/forms/RibbonThemeManager.h"

#include <QWidgetAction>

namespace platform::forms {

RibbonApplicationMenu::RibbonApplicationMenu(QWidget* parent) : QMenu(parent), content_(new QWidget) {
    auto* area = new QWidgetAction(this);
    content_->setAutoFillBackground(true);
    RibbonThemeManager::ApplyTo(content_);
    // The action takes ownership of content_, which was created without a parent; the menu in turn
    // owns the action.
    area->setDefaultWidget(content_);
    area->setEnabled(false); // the area offers nothing to choose
    addAction(area);
    SetContentSize(QSize(527, 79));
}

void RibbonApplicationMenu::SetCaption(const QString& caption) {
    caption_ = caption;
    setTitle(caption);
}

QSize RibbonApplicationMenu::ContentSize() const {
    // setFixedSize() makes minimum and maximum equal, so the minimum is the size that was set.
    return content_->minimumSize();
}

void RibbonApplicationMenu::SetContentSize(const QSize& size) {
    content_->setFixedSize(size);
}

} // namespace platform::forms
