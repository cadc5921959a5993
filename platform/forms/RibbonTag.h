#pragma once

#include <QObject>
#include <QVariant>

namespace platform::forms {

// Every ribbon component carries a free value, its Tag, as the QObject property "Tag", so that
// code that binds components (the command layer passes it as the command parameter) reads it the
// same way from buttons, menu entries and tiles.
inline constexpr const char* kTagProperty = "Tag";

inline QVariant Tag(const QObject* component) {
    return component ? component->property(kTagProperty) : QVariant();
}

inline void SetTag(QObject* component, const QVariant& tag) {
    if (component)
        component->setProperty(kTagProperty, tag);
}

} // namespace platform::forms
