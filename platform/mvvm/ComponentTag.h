#pragma once

#include "platform/forms/RibbonTag.h"

#include <QVariant>

class QObject;

namespace platform::mvvm {

// The value a button or menu entry carries for its handler (a delay, a command id): the dynamic
// property the forms read it from, so any QObject can hold one. A bound command gets it as its
// parameter.
class ComponentTag {
public:
    static QVariant Of(const QObject* component);
    static void Set(QObject* component, const QVariant& tag);
};

} // namespace platform::mvvm
