#pragma once

#include "platform/forms/RibbonThemeManager.h"
#include "platform/forms/StyleableBase.h"

#include <QPointer>

namespace platform::forms {

// A styleable over one widget. The base step gives the target the scheme's palette; adapters add
// what their control needs. The target may be destroyed first: the styleable then expires.
template <typename T> class ControlStyleable : public StyleableBase {
public:
    explicit ControlStyleable(T* target) : target_(target) {}

    T* Target() const { return target_.data(); }
    bool Expired() const override { return target_.isNull(); }

protected:
    void ApplyStyle() override {
        StyleableBase::ApplyStyle();
        if (target_)
            RibbonThemeManager::ApplyPalette(target_.data());
    }

private:
    QPointer<T> target_;
};

} // namespace platform::forms
