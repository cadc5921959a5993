#include "platform/mvvm/ComponentTag.h"

#include <QObject>

namespace platform::mvvm {

QVariant ComponentTag::Of(const QObject* component) {
    return component ? component->property(platform::forms::kTagProperty) : QVariant();
}

void ComponentTag::Set(QObject* component, const QVariant& tag) {
    if (component)
        component->setProperty(platform::forms::kTagProperty, tag);
}

} // namespace platform::mvvm
