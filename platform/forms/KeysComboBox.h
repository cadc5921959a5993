#pragma once

#include "platform/forms/Keys.h"

#include <QComboBox>
#include <optional>
#include <vector>

namespace platform::forms {

// A drop-down list of key values that takes no typed text. Entries show the key's display name;
// the key value 0 shows as "None".
class KeysComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit KeysComboBox(QWidget* parent = nullptr);

    void SetKeys(const std::vector<Keys>& keys);
    std::vector<Keys> KeyList() const;

    // The selected entry's key; none while nothing is selected.
    std::optional<Keys> SelectedKey() const;
    bool Offers(Keys key) const { return findData(QVariant::fromValue<uint>(key)) >= 0; }
    // Selects the entry equal to key; false (and the selection kept) when there is none.
    bool SelectKey(Keys key);
};

} // namespace platform::forms
