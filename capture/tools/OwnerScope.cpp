#include "capture/tools/OwnerScope.h"

#include "platform/x11/WindowHelper.h"
#include "platform/x11/WindowVisibility.h"

#include <QApplication>
#include <QGuiApplication>

namespace capture {

std::optional<OwnerState> OwnerScope::HideOwner(QWidget* owner) {
    if (!owner)
        return std::nullopt;
    QWidget* window = owner->window();
    const OwnerState saved{window->windowState(), window->isVisible()};
    if (saved.visible) {
        window->hide();
        platform::x11::WindowVisibility::WaitUntilOffScreen(window);
    }
    return saved;
}

void OwnerScope::RestoreOwner(QWidget* owner, const std::optional<OwnerState>& state) {
    if (!owner || !state)
        return;
    QWidget* window = owner->window();
    // The window manager may have dropped the state while the window was withdrawn.
    window->setWindowState(state->states);
    if (!state->visible)
        return;
    window->show();
    // Activating a minimised window would restore it, against the saved state.
    if (state->states & Qt::WindowMinimized)
        return;
    window->raise();
    platform::x11::WindowHelper::ForceForeground(window);
    // Hidden and shown again quickly, the window can still be Qt's focus window while Qt's
    // active widget window was cleared by the hide; the focus coming back then changes nothing
    // for Qt and the widgets would get no keys.
    if (QGuiApplication::focusWindow() == window->windowHandle() && QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
}

std::unique_ptr<OwnerScope> OwnerScope::HideOwnerScope(QWidget* owner) {
    if (!owner)
        return nullptr;
    std::optional<OwnerState> saved = HideOwner(owner);
    return std::unique_ptr<OwnerScope>(new OwnerScope(owner, std::move(saved)));
}

OwnerScope::OwnerScope(QWidget* owner, std::optional<OwnerState> state)
    : form(owner), state(std::move(state)) {}

OwnerScope::~OwnerScope() {
    Restore();
}

void OwnerScope::Restore() {
    if (restored)
        return;
    restored = true;
    RestoreOwner(form.data(), state);
}

} // namespace capture
