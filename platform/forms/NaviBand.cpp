#include "platform/forms/NaviBand.h"

#include <QVBoxLayout>

namespace platform::forms {

NaviBand::NaviBand(QWidget* parent) : QWidget(parent), clientArea_(new QWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(clientArea_);
}

} // namespace platform::forms
