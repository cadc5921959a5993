#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace platform::x11 {

// Keeps a full-desktop overlay above every other window, with the dialogs it opens above it.
//
// A managed window, even one kept above, sits under override-redirect windows (a screen saver,
// a presentation tool) and, with many window managers, under a focused full-screen window. The
// overlay is therefore an override-redirect window, which the server stacks where it is mapped:
// on top. Its dialogs (save dialog, message boxes, colour dialog) would be managed, and so below
// it: every top-level window created while the overlay is active is made override-redirect
// too before it is mapped, raised and given the keyboard when shown, and the keyboard goes back
// to the overlay when it is hidden. Menus and tooltips are override-redirect already.
class OverlayStacking : public QObject {
public:
    // Watches the application for windows created while the object lives and is active; the
    // overlay must carry Qt::BypassWindowManagerHint.
    explicit OverlayStacking(QWidget* overlay);
    ~OverlayStacking() override;

    // Ends the watch: windows created later are left to the window manager.
    void Stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] bool IsDialogWindow(const QWidget& widget) const;
    [[nodiscard]] bool IsTracked(const QWidget* widget) const;

    QWidget* overlay_;
    bool active_ = true;
    // Windows made override-redirect here; they are not the window manager's to focus.
    std::vector<QPointer<QWidget>> dialogs_;
};

} // namespace platform::x11
