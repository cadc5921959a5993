#pragma once

#include <QString>
#include <functional>

namespace platform::mvvm {

// A named text view of an item: a caption and a function that gives the item's text.
template <typename T> class ItemAspect {
public:
    QString Name;
    std::function<QString(const T&)> ValueGetter;

    QString GetValue(const T& item) const { return ValueGetter ? ValueGetter(item) : QString(); }
};

} // namespace platform::mvvm
