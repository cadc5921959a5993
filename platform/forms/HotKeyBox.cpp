/*
 * Turns key presses in a read-only line edit into one stored shortcut. event hands presses
 * straight to keyPressEvent, which either previews held modifiers or joins a key code with them
 * and stores the result through SetShortcut. The text is thus sometimes a preview and not the
 * shortcut; ShowShortcut restores it on release of the last modifier and on loss of focus. Key
 * codes come from a keyboard map where it has an answer, and from Qt's key otherwise.
 */
#include "platform/forms/HotKeyBox.h"

#include "platform/forms/KeysText.h"
#include "platform/x11/KeySymbols.h"
#include "platform/x11/ServerKeyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace platform::forms {

namespace {
QString NoneText() {
    return QStringLiteral("None");
}
} // namespace

HotKeyBox::HotKeyBox(QWidget* parent) : QLineEdit(parent) {
    // Read-only stops the user's editing, while setText still works for the code here.
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    ShowShortcut();
}

void HotKeyBox::SetShortcut(Keys keys) {
    shortcut_ = keys;
    ShowShortcut();
    emit ShortcutChanged();
}

void HotKeyBox::ShowShortcut() {
    const QString text = KeysText::ToDisplayString(shortcut_);
    setText(text.isEmpty() ? NoneText() : text);
}

// Reads the keyboard once and keeps it, so a layout change made later is not seen unless
// SetKeyboardMap replaces the map. Off X11 an empty map is stored and lookups are left to
// FromQtKey.
const x11::KeyboardMap& HotKeyBox::Map() {
    if (!map_)
        map_ = QGuiApplication::platformName() == QLatin1String("xcb") ? x11::ServerKeyboard::ReadUi()
                                                                       : x11::KeyboardMap();
    return *map_;
}

// Whether a modifier key's own bit is in its event's modifiers differs between press and release
// and between platforms, so it is added or taken off explicitly.
Keys HotKeyBox::ModifierOfKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Shift:
        return keys::Shift;
    case Qt::Key_Control:
        return keys::Control;
    case Qt::Key_Alt:
        return keys::Alt;
    default:
        return keys::None;
    }
}

// Only these three modifiers are carried over; others, such as Meta, are dropped and never become
// part of a shortcut.
Keys HotKeyBox::ModifiersOf(Qt::KeyboardModifiers modifiers) {
    Keys keys = keys::None;
    if (modifiers & Qt::ControlModifier)
        keys |= keys::Control;
    if (modifiers & Qt::ShiftModifier)
        keys |= keys::Shift;
    if (modifiers & Qt::AltModifier)
        keys |= keys::Alt;
    return keys;
}

// Where no keyboard map answers (no X server): the keys whose Qt codes say which key it was.
Keys HotKeyBox::FromQtKey(int key) {
    // Qt's codes for letters and digits are their ASCII values, which are used here unchanged as
    // key codes.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return Keys(key);
    // Qt numbers the function keys consecutively, so an offset is enough: F5 is 4 past F1 and
    // gives 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + Keys(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return keys::Back;
    case Qt::Key_Space:
        return keys::Space;
    case Qt::Key_PageUp:
        return keys::PageUp;
    case Qt::Key_PageDown:
        return keys::PageDown;
    case Qt::Key_Print:
        return keys::PrintScreen;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Insert:
        return 0x2D;
    case Qt::Key_Delete:
        return 0x2E;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return keys::Return;
    case Qt::Key_Pause:
        return 0x13;
    default:
        return keys::None;
    }
}

Keys HotKeyBox::KeyCodeOf(int qtKey, quint32 nativeScanCode) {
    // The range is checked before the cast, which would otherwise turn 256 into 0 and ask for the
    // wrong key. A zero from the map falls through to Qt's key.
    if (nativeScanCode > 0 && nativeScanCode <= 255)
        if (const Keys code = Map().KeyCodeOf(std::uint8_t(nativeScanCode)))
            return code;
    return FromQtKey(qtKey);
}

// Qt's key is tried first; the map then catches keys that act as modifiers but arrive under
// another Qt code. Without this such a press could be stored as a shortcut of its own.
bool HotKeyBox::IsModifierPress(int qtKey, quint32 nativeScanCode) {
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        break;
    }
    return nativeScanCode > 0 && nativeScanCode <= 255 && Map().IsModifierKey(std::uint8_t(nativeScanCode));
}

bool HotKeyBox::event(QEvent* e) {
    // Tab and Backspace would otherwise move the focus or edit the text before keyPressEvent.
    if (e->type() == QEvent::KeyPress && captureEnabled_) {
        auto* key = static_cast<QKeyEvent*>(e);
        // Tab and Shift+Tab keep moving the focus, so the keyboard user can leave the box; with
        // Control or Alt held, Tab is captured like other keys.
        const bool navigation = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!navigation) {
            // Returning true does not swallow a Return that keyPressEvent ignored: Qt also looks
            // at the event's accepted flag before it stops passing a key on to the parent.
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void HotKeyBox::keyPressEvent(QKeyEvent* event) {
    if (!captureEnabled_) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Has to come before accept, so that the press can travel on to the window. With no test set,
    // Return is captured.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && returnIsKey_ && !returnIsKey_()) {
        event->ignore();
        return;
    }
    event->accept();
    const Keys modifiers = ModifiersOf(event->modifiers());
    if (IsModifierPress(event->key(), event->nativeScanCode())) {
        // Shown while held, so the user sees what is building up; the shortcut stays.
        setText(KeysText::ToDisplayString(modifiers | ModifierOfKey(event->key())) + QLatin1Char('+'));
        return;
    }
    const Keys code = KeyCodeOf(event->key(), event->nativeScanCode());
    // An unknown key leaves the stored shortcut as it was and raises no signal.
    if (code == keys::None)
        return;
    SetShortcut(code | modifiers);
}

void HotKeyBox::keyReleaseEvent(QKeyEvent* event) {
    if (!captureEnabled_) {
        QLineEdit::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (IsModifierPress(event->key(), event->nativeScanCode())) {
        // The released key's own bit is taken off, as it may still be set. Releasing Control while
        // Shift is held leaves Shift in the preview; releasing Shift then brings the stored
        // shortcut back.
        const Keys held = ModifiersOf(event->modifiers()) & ~ModifierOfKey(event->key());
        if (held == keys::None)
            ShowShortcut();
        else
            setText(KeysText::ToDisplayString(held) + QLatin1Char('+'));
    }
}

void HotKeyBox::focusOutEvent(QFocusEvent* event) {
    // A modifier released after the focus has gone is not reported here, so its preview would
    // otherwise stay in the box.
    ShowShortcut();
    QLineEdit::focusOutEvent(event);
}

} // namespace platform::forms
