#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace capture {

// What hiding an owner window saves, to set it back afterwards.
struct OwnerState {
    Qt::WindowStates states;
    bool visible = false;
};

// Keeps the calling program's own window (the owner) out of a screenshot: hides it for as long
// as the scope lives and brings it back, with its window state, raised and active, exactly once.
class OwnerScope {
public:
    // Saves the owner's window (its top-level) state and takes it off the screen; returns once
    // the X server no longer shows it. Nothing for a null owner.
    [[nodiscard]] static std::optional<OwnerState> HideOwner(QWidget* owner);
    // Sets the saved state back; a window that was shown is shown again, raised and activated
    // (a minimised one stays minimised). Nothing for a null owner, an owner gone meanwhile or no
    // saved state.
    static void RestoreOwner(QWidget* owner, const std::optional<OwnerState>& state);
    // Hides the owner now; destroying the result restores it. Null for a null owner.
    [[nodiscard]] static std::unique_ptr<OwnerScope> HideOwnerScope(QWidget* owner);

    ~OwnerScope();
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

    // Restores the owner now; later calls and the destructor do nothing.
    void Restore();

private:
    OwnerScope(QWidget* owner, std::optional<OwnerState> state);

    QPointer<QWidget> form;
    std::optional<OwnerState> state;
    bool restored = false;
};

} // namespace capture
