#include "platform/forms/KeysText.h"

#include <QStringList>

namespace platform::forms {

namespace {

const char* FixedName(Keys code) {
    switch (code) {
    case 0x08: return "Backspace";
    case 0x09: return "Tab";
    case 0x0C: return "Clear";
    case 0x0D: return "Enter";
    case 0x13: return "Pause";
    case 0x1B: return "Esc";
    case 0x20: return "Space";
    case 0x21: return "PageUp";
    case 0x22: return "PageDown";
    case 0x23: return "End";
    case 0x24: return "Home";
    case 0x25: return "Left";
    case 0x26: return "Up";
    case 0x27: return "Right";
    case 0x28: return "Down";
    case 0x2C: return "PrintScreen";
    case 0x2D: return "Insert";
    case 0x2E: return "Delete";
    case 0x5D: return "Menu";
    case 0x6A: return "Num *";
    case 0x6B: return "Num +";
    case 0x6C: return "Num Separator";
    case 0x6D: return "Num -";
    case 0x6E: return "Num .";
    case 0x6F: return "Num /";
    case 0xBA: return ";";
    case 0xBB: return "=";
    case 0xBC: return ",";
    case 0xBD: return "-";
    case 0xBE: return ".";
    case 0xBF: return "/";
    case 0xC0: return "`";
    case 0xDB: return "[";
    case 0xDC: return "\\";
    case 0xDD: return "]";
    case 0xDE: return "'";
    default: return nullptr;
    }
}

} // namespace

QString KeysText::KeyName(Keys keyCode) {
    const Keys code = keys::CodeOf(keyCode);
    if (code >= 0x30 && code <= 0x39)
        return QString(QChar(char16_t(code)));
    if (code >= 0x41 && code <= 0x5A)
        return QString(QChar(char16_t(code)));
    if (code >= 0x60 && code <= 0x69)
        return QStringLiteral("Num %1").arg(code - 0x60);
    if (code >= 0x70 && code <= 0x87)
        return QStringLiteral("F%1").arg(code - 0x70 + 1);
    if (const char* name = FixedName(code))
        return QString::fromLatin1(name);
    return QStringLiteral("Key 0x") + QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

QString KeysText::ToDisplayString(Keys k) {
    if (k == keys::None)
        return {};
    QStringList parts;
    if (k & keys::Control)
        parts << QStringLiteral("Ctrl");
    if (k & keys::Shift)
        parts << QStringLiteral("Shift");
    if (k & keys::Alt)
        parts << QStringLiteral("Alt");
    if (keys::CodeOf(k) != 0)
        parts << KeyName(k);
    return parts.join(QLatin1Char('+'));
}

} // namespace platform::forms
