#pragma once

namespace platform::forms {

class RibbonThemeManager;

// Something that follows the ribbon colour scheme: RibbonThemeManager calls ApplyStyle for each
// registered styleable when the scheme changes, and once when it is registered.
class StyleableBase {
public:
    virtual ~StyleableBase() = default;

    // True once the styled object is gone; the manager then drops the styleable.
    virtual bool Expired() const { return false; }

protected:
    // The base paints nothing; overrides call it first.
    virtual void ApplyStyle() {}

private:
    friend class RibbonThemeManager;
};

} // namespace platform::forms
