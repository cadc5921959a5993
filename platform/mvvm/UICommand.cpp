#include "platform/mvvm/UICommand.h"

namespace platform::mvvm {

namespace {
struct InstalledResolver {
    UICommand::Resolver resolver;
    const void* owner = nullptr;
};
InstalledResolver& Installed() {
    static InstalledResolver installed;
    return installed;
}
} // namespace

forms::OptionalKeys UICommand::UserShortcut() const {
    const auto& r = Installed().resolver;
    return r ? r(*this) : forms::OptionalKeys();
}

void UICommand::InstallShortcutResolver(Resolver resolver, const void* owner) {
    Installed() = {std::move(resolver), owner};
}

void UICommand::RemoveShortcutResolver(const void* owner) {
    if (Installed().owner == owner)
        Installed() = {};
}

bool UICommand::HasShortcutResolver() {
    return static_cast<bool>(Installed().resolver);
}

} // namespace platform::mvvm
