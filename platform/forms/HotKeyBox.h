#pragma once

#include "platform/forms/Keys.h"
#include "platform/x11/KeyboardMap.h"

#include <QLineEdit>
#include <functional>
#include <optional>

namespace platform::forms {

// A box that takes the key combination the user presses. It keeps the physical key, not the
// character it types (Shift+1 is Shift with 1), and a press of modifiers alone is shown while
// held but not taken.
class HotKeyBox : public QLineEdit {
    Q_OBJECT
public:
    explicit HotKeyBox(QWidget* parent = nullptr);

    Keys Shortcut() const { return shortcut_; }
    // Shows the combination and raises ShortcutChanged, also when it is the one shown.
    void SetShortcut(Keys keys);

    bool CaptureEnabled() const { return captureEnabled_; }
    void SetCaptureEnabled(bool value) { captureEnabled_ = value; }

    // Whether Return (or the keypad's Enter) is taken as a key. When it is not, its press goes on
    // to the window, whose default button takes it; taken unless set.
    using KeyTest = std::function<bool()>;
    void SetReturnIsKey(KeyTest test) { returnIsKey_ = std::move(test); }

    // The keyboard the physical keys are read from; the server's, read on first use, unless set.
    void SetKeyboardMap(x11::KeyboardMap map) { map_ = std::move(map); }

    // The key code of a press: from the keyboard map by its keycode, else from Qt's key.
    Keys KeyCodeOf(int qtKey, quint32 nativeScanCode);

signals:
    void ShortcutChanged();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static Keys ModifiersOf(Qt::KeyboardModifiers modifiers);
    static Keys ModifierOfKey(int qtKey);
    static Keys FromQtKey(int key);
    bool IsModifierPress(int qtKey, quint32 nativeScanCode);
    const x11::KeyboardMap& Map();
    void ShowShortcut();

    Keys shortcut_ = keys::None;
    bool captureEnabled_ = true;
    std::optional<x11::KeyboardMap> map_;
    KeyTest returnIsKey_;
};

} // namespace platform::forms
