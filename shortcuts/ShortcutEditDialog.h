#pragma once

#include "platform/forms/Keys.h"
#include "platform/forms/RibbonDialogForm.h"
#include "platform/mvvm/ViewModelForm.h"
#include "platform/system/UpdateScope.h"
#include "shortcuts/ShortcutEditViewModel.h"

#include <vector>

class QCheckBox;
class QLabel;

namespace platform::forms {
class HotKeyBox;
class KeysComboBox;
class RibbonStyledButton;
} // namespace platform::forms

namespace shortcuts {

class ShortcutItem;

// The modal dialog in which one item gets a new key combination: pressed in the capture box or
// built from the modifier boxes and the key list, which always show the same combination. The
// item's own hotkey is released while the dialog is open, so that pressing it reaches the box.
class ShortcutEditDialog
    : public platform::mvvm::ViewModelForm<ShortcutEditViewModel, platform::forms::RibbonDialogForm> {
    Q_OBJECT
public:
    using Keys = platform::forms::Keys;

    ShortcutEditDialog();
    // Resumes the item's hotkey if the dialog never closed.
    ~ShortcutEditDialog() override;

    // Prepares the dialog for the item and suspends its hotkey until the dialog closes.
    void Edit(ShortcutItem* item);

    // The keys of the key list, in order.
    static const std::vector<Keys>& KeyChoices();

    platform::forms::HotKeyBox* ShortcutBox() const { return shortcutBox; }
    platform::forms::KeysComboBox* KeyComboBox() const { return keyComboBox; }
    QCheckBox* ControlCheckBox() const { return controlCheckBox; }
    QCheckBox* ShiftCheckBox() const { return shiftCheckBox; }
    QCheckBox* AltCheckBox() const { return altCheckBox; }
    platform::forms::RibbonStyledButton* ClearShortcutButton() const { return clearShortcutButton; }
    platform::forms::RibbonStyledButton* DefaultShortcutButton() const { return defaultShortcutButton; }

protected:
    void OnShown() override;
    void OnClosed() override;

private:
    void InitializeComponent();
    void OnShortcutBoxChanged();
    void OnPartsChanged();
    void OnOkClick();
    void Resume();

    QLabel* keyLabel = nullptr;
    platform::forms::KeysComboBox* keyComboBox = nullptr;
    QCheckBox* controlCheckBox = nullptr;
    QCheckBox* altCheckBox = nullptr;
    QCheckBox* shiftCheckBox = nullptr;
    QLabel* modifiersLabel = nullptr;
    platform::forms::HotKeyBox* shortcutBox = nullptr;
    platform::forms::RibbonStyledButton* defaultShortcutButton = nullptr;
    platform::forms::RibbonStyledButton* clearShortcutButton = nullptr;
    QLabel* hintLabel = nullptr;
    platform::system::UpdateScope updating;
    // Set by Edit, cleared by the one resume that follows it.
    bool resumePending_ = false;
};

} // namespace shortcuts
