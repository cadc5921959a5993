#include "platform/forms/KeysComboBox.h"

#include "platform/forms/KeysText.h"

namespace platform::forms {

KeysComboBox::KeysComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setMaxVisibleItems(20);
}

void KeysComboBox::SetKeys(const std::vector<Keys>& keys) {
    clear();
    for (Keys key : keys)
        addItem(key == keys::None ? QStringLiteral("None") : KeysText::ToDisplayString(key),
                QVariant::fromValue<uint>(key));
}

std::vector<Keys> KeysComboBox::KeyList() const {
    std::vector<Keys> keys;
    for (int i = 0; i < count(); ++i)
        keys.push_back(itemData(i).toUInt());
    return keys;
}

std::optional<Keys> KeysComboBox::SelectedKey() const {
    if (currentIndex() < 0)
        return std::nullopt;
    return currentData().toUInt();
}

bool KeysComboBox::SelectKey(Keys key) {
    const int index = findData(QVariant::fromValue<uint>(key));
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}

} // namespace platform::forms
