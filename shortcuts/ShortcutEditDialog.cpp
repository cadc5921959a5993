#include "shortcuts/ShortcutEditDialog.h"

#include "platform/forms/DialogButtonBar.h"
#include "platform/forms/DialogHeader.h"
#include "platform/forms/HotKeyBox.h"
#include "platform/forms/KeysComboBox.h"
#include "platform/forms/RibbonContentPanel.h"
#include "platform/forms/RibbonStyledButton.h"
#include "shortcuts/Resources.h"
#include "shortcuts/ShortcutEditorViewModel.h"
#include "shortcuts/ShortcutItem.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>

namespace shortcuts {

namespace {

using platform::forms::Keys;
namespace keys = platform::forms::keys;

const QString WindowCaption = QStringLiteral("Edit Shortcut");
const QString HeaderDescription = QStringLiteral("Choose the key combination that runs \"%1\".");
const QString HintText = QStringLiteral("Press the new key combination in the box below:");
constexpr QColor Yellow(255, 255, 0);

// Labels and check boxes take the size of their text, from their place in the layout table.
template <typename T> T* Place(T* widget, int x, int y) {
    widget->adjustSize();
    widget->move(x, y);
    widget->setAttribute(Qt::WA_TranslucentBackground);
    widget->setAutoFillBackground(false);
    return widget;
}

} // namespace

const std::vector<Keys>& ShortcutEditDialog::KeyChoices() {
    static const std::vector<Keys> list = [] {
        std::vector<Keys> k{keys::None,     keys::PrintScreen, keys::PageUp,
                            keys::PageDown, keys::Space,       keys::Back};
        for (Keys c = 'A'; c <= 'Z'; ++c)
            k.push_back(c);
        for (Keys c = '0'; c <= '9'; ++c)
            k.push_back(c);
        for (Keys c = keys::NumPad0; c <= keys::Divide; ++c) // numeric-pad digits, then its operators
            k.push_back(c);
        for (Keys c = keys::F1; c <= keys::F12; ++c)
            k.push_back(c);
        return k;
    }();
    return list;
}

ShortcutEditDialog::ShortcutEditDialog() {
    InitializeComponent();
    keyComboBox->SetKeys(KeyChoices());
    // The box and the list show the same key: Return is a key only when the list has it, and
    // otherwise goes to the default button.
    shortcutBox->SetReturnIsKey([this] { return keyComboBox->Offers(keys::Return); });
    connect(ButtonBar()->OkButton(), &QAbstractButton::clicked, this, &ShortcutEditDialog::OnOkClick);
    connect(shortcutBox, &platform::forms::HotKeyBox::ShortcutChanged, this,
            &ShortcutEditDialog::OnShortcutBoxChanged);
    for (QCheckBox* box : {altCheckBox, controlCheckBox, shiftCheckBox})
        connect(box, &QCheckBox::toggled, this, &ShortcutEditDialog::OnPartsChanged);
    connect(keyComboBox, &QComboBox::currentIndexChanged, this, &ShortcutEditDialog::OnPartsChanged);
    connect(clearShortcutButton, &QAbstractButton::clicked, this,
            [this] { shortcutBox->SetShortcut(keys::None); });
    connect(defaultShortcutButton, &QAbstractButton::clicked, this, [this] {
        const ShortcutItem* item = ViewModel()->Item();
        shortcutBox->SetShortcut(item ? item->DefaultShortcut.value_or(keys::None) : keys::None);
    });
    AttachViewModel();
}

ShortcutEditDialog::~ShortcutEditDialog() {
    Retire({ViewModel()});
    Resume();
}

void ShortcutEditDialog::InitializeComponent() {
    setWindowTitle(WindowCaption);
    // No control box, above other windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    QFont dialogFont = font();
    dialogFont.setPointSizeF(8.25);
    setFont(dialogFont);
    setFixedSize(437, 280);

    Header()->setFixedHeight(70);
    Header()->SetImage(QPixmap::fromImage(Resources::Keyboard64()));
    ContentPanel()->setFixedHeight(157);
    ButtonBar()->setFixedHeight(53);

    QWidget* panel = ContentPanel();
    hintLabel = Place(new QLabel(HintText, panel), 32, 16);
    hintLabel->resize(365, 13);
    shortcutBox = new platform::forms::HotKeyBox(panel);
    shortcutBox->setGeometry(33, 51, 243, 21);
    shortcutBox->SetCaptureEnabled(true);
    clearShortcutButton =
        new platform::forms::RibbonStyledButton(ShortcutEditorViewModel::ClearCommandName, panel);
    clearShortcutButton->setGeometry(281, 50, 63, 23);
    clearShortcutButton->SetAccentColor(Yellow);
    defaultShortcutButton =
        new platform::forms::RibbonStyledButton(ShortcutEditorViewModel::ResetCommandName, panel);
    defaultShortcutButton->setGeometry(350, 50, 62, 23);
    defaultShortcutButton->SetAccentColor(Yellow);
    modifiersLabel = Place(new QLabel(QStringLiteral("Modifiers:"), panel), 35, 93);
    controlCheckBox = Place(new QCheckBox(QStringLiteral("Ctrl"), panel), 35, 119);
    shiftCheckBox = Place(new QCheckBox(QStringLiteral("Shift"), panel), 87, 119);
    altCheckBox = Place(new QCheckBox(QStringLiteral("Alt"), panel), 147, 119);
    keyLabel = Place(new QLabel(QStringLiteral("Key:"), panel), 216, 93);
    keyComboBox = new platform::forms::KeysComboBox(panel);
    keyComboBox->setGeometry(219, 117, 104, 21);

    // The table's tab indices: the modifier boxes (14 to 16), the list (19), the capture box (21)
    // and its two buttons (22, 23); labels take no focus.
    QWidget::setTabOrder(controlCheckBox, shiftCheckBox);
    QWidget::setTabOrder(shiftCheckBox, altCheckBox);
    QWidget::setTabOrder(altCheckBox, keyComboBox);
    QWidget::setTabOrder(keyComboBox, shortcutBox);
    QWidget::setTabOrder(shortcutBox, clearShortcutButton);
    QWidget::setTabOrder(clearShortcutButton, defaultShortcutButton);
}

void ShortcutEditDialog::Edit(ShortcutItem* item) {
    if (!item)
        return;
    Header()->SetTitle(item->Title);
    Header()->SetDescription(HeaderDescription.arg(item->Title));
    ViewModel()->SetItem(item);
    shortcutBox->SetShortcut(item->Shortcut());
    if (!resumePending_) {
        item->SuspendHotKey();
        resumePending_ = true;
    }
}

void ShortcutEditDialog::OnShown() {
    ViewModelForm::OnShown();
    shortcutBox->setFocus(Qt::OtherFocusReason);
}

void ShortcutEditDialog::OnClosed() {
    ViewModelForm::OnClosed();
    Resume();
}

void ShortcutEditDialog::Resume() {
    if (!resumePending_)
        return;
    resumePending_ = false;
    if (ShortcutItem* item = ViewModel() ? ViewModel()->Item() : nullptr)
        item->ResumeHotKey();
}

void ShortcutEditDialog::OnShortcutBoxChanged() {
    updating.Begin();
    struct End {
        platform::system::UpdateScope& scope;
        ~End() { scope.End(); }
    } end{updating};
    const Keys value = shortcutBox->Shortcut();
    altCheckBox->setChecked(value & keys::Alt);
    controlCheckBox->setChecked(value & keys::Control);
    shiftCheckBox->setChecked(value & keys::Shift);
    keyComboBox->SelectKey(keys::CodeOf(value)); // a key the list lacks keeps its selection
}

void ShortcutEditDialog::OnPartsChanged() {
    if (updating.IsActive())
        return;
    Keys value = keyComboBox->SelectedKey().value_or(keys::None);
    if (altCheckBox->isChecked())
        value |= keys::Alt;
    if (controlCheckBox->isChecked())
        value |= keys::Control;
    if (shiftCheckBox->isChecked())
        value |= keys::Shift;
    shortcutBox->SetShortcut(value);
}

void ShortcutEditDialog::OnOkClick() {
    ShortcutItem* item = ViewModel()->Item();
    if (!item)
        return;
    // Resumed first, so that the new combination is registered on a live hotkey.
    Resume();
    item->SetShortcut(shortcutBox->Shortcut());
}

} // namespace shortcuts
