/*
 * Builds dialogs whose editors write to the open capture at once, with no apply or cancel step.
 * Show obtains a dialog from CreateDialog, runs it and deletes it; CreateDialog refuses a released
 * capture and otherwise picks the builder for the page's kind. Both builders read the device's
 * state once, fill the editors and only then connect them, so filling in writes nothing back. A
 * refused change appears in the dialog's error label, which the next successful one hides.
 */
#include "platform/video/VideoPropertyPage.h"

#include "platform/video/Capture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>

namespace platform::video {

namespace {

QString FormatText(const VideoFormat& format) {
    return QObject::tr("%1, %2 × %3").arg(format.description).arg(format.width).arg(format.height);
}

QDialog* NewDialog(QWidget* owner, const QString& title, QFormLayout** form, QLabel** error) {
    auto* dialog = new QDialog(owner);
    // Closing only hides the dialog, so Show still holds a valid pointer and deletes it itself.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setWindowTitle(title);
    auto* outer = new QVBoxLayout(dialog);
    *form = new QFormLayout;
    outer->addLayout(*form);
    *error = new QLabel(dialog);
    (*error)->setObjectName(QStringLiteral("errorLabel"));
    (*error)->setWordWrap(true);
    (*error)->hide();
    outer->addWidget(*error);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    outer->addWidget(buttons);
    return dialog;
}

void Report(QLabel* label, const platform::Status& status) {
    label->setVisible(!status.ok());
    label->setText(status.message());
}

} // namespace

QString VideoPropertyPage::Name() const {
    return kind_ == Kind::Controls ? QObject::tr("Camera settings") : QObject::tr("Picture format");
}

platform::Status VideoPropertyPage::Show(QWidget* owner) const {
    QString error;
    // exec runs a nested event loop in which the owner, and with it this child dialog, can be
    // destroyed. The QPointer then turns null and the delete below does nothing.
    QPointer<QDialog> dialog = CreateDialog(owner, &error);
    if (!dialog)
        return platform::Status::Error(error);
    // Modal to the webcam window only: the tray icon and the other windows stay usable.
    dialog->setWindowModality(Qt::WindowModal);
    dialog->exec();
    delete dialog.data();
    return platform::Status::Ok();
}

QDialog* VideoPropertyPage::CreateDialog(QWidget* owner, QString* error) const {
    if (!capture_ || capture_->IsReleased()) {
        *error = QObject::tr("The camera is not open.");
        return nullptr;
    }
    return kind_ == Kind::Controls ? ControlsDialog(owner, error) : FormatsDialog(owner, error);
}

QDialog* VideoPropertyPage::ControlsDialog(QWidget* owner, QString* error) const {
    const std::vector<VideoControl> controls = capture_->Controls();
    if (controls.empty()) {
        *error = QObject::tr("The camera has no settings of its own.");
        return nullptr;
    }
    QFormLayout* form = nullptr;
    QLabel* errorLabel = nullptr;
    QDialog* dialog = NewDialog(owner, Name(), &form, &errorLabel);
    // The handlers capture this pointer, not the page, so the page may go away while the dialog is
    // open but the capture object must not.
    Capture* capture = capture_;
    for (const VideoControl& control : controls) {
        const std::uint32_t id = control.id;
        auto set = [capture, id, errorLabel](int value) {
            Report(errorLabel, capture->SetControl(id, value));
        };
        QWidget* editor = nullptr;
        // Every kind needs a case here: editor is used right after the switch and would otherwise
        // still be null.
        switch (control.kind) {
        case VideoControl::Kind::Slider: {
            auto* slider = new QSlider(Qt::Horizontal, dialog);
            // Range before value: a new slider spans 0 to 99, and a value of 128 set first would
            // be cut to 99.
            slider->setRange(control.minimum, control.maximum);
            slider->setSingleStep(std::max(1, control.step));
            slider->setValue(control.value);
            QObject::connect(slider, &QSlider::valueChanged, dialog, set);
            editor = slider;
            break;
        }
        case VideoControl::Kind::CheckBox: {
            auto* box = new QCheckBox(dialog);
            box->setChecked(control.value != 0);
            QObject::connect(box, &QCheckBox::toggled, dialog, [set](bool on) { set(on ? 1 : 0); });
            editor = box;
            break;
        }
        case VideoControl::Kind::Menu: {
            auto* combo = new QComboBox(dialog);
            // Skipped entries make row and value differ, so each row carries its value. With
            // minimum 0 and entries "Off", "", "Auto", row 1 holds value 2, which is what the
            // handler sends.
            for (int i = 0; i < control.entries.size(); ++i)
                if (!control.entries[i].isEmpty())
                    combo->addItem(control.entries[i], control.minimum + i);
            // findData gives -1 for a value without an entry, which leaves the box blank rather
            // than showing a wrong choice.
            combo->setCurrentIndex(combo->findData(control.value));
            QObject::connect(combo, &QComboBox::activated, dialog,
                             [combo, set](int index) { set(combo->itemData(index).toInt()); });
            editor = combo;
            break;
        }
        }
        editor->setObjectName(control.name);
        form->addRow(control.name, editor);
    }
    return dialog;
}

QDialog* VideoPropertyPage::FormatsDialog(QWidget* owner, QString* error) const {
    const std::vector<VideoFormat> formats = capture_->Formats();
    if (formats.empty()) {
        *error = QObject::tr("The camera offers no picture format this program can read.");
        return nullptr;
    }
    QFormLayout* form = nullptr;
    QLabel* errorLabel = nullptr;
    QDialog* dialog = NewDialog(owner, Name(), &form, &errorLabel);
    auto* combo = new QComboBox(dialog);
    combo->setObjectName(QStringLiteral("formatComboBox"));
    const VideoFormat current = capture_->CurrentFormat();
    for (std::size_t i = 0; i < formats.size(); ++i) {
        // All formats are added in order, so the row number is also the index into the list, and
        // the handler below relies on that with its own copy. If none equals the current format,
        // the first row stays selected.
        combo->addItem(FormatText(formats[i]), int(i));
        if (formats[i] == current)
            combo->setCurrentIndex(int(i));
    }
    Capture* capture = capture_;
    QObject::connect(combo, &QComboBox::activated, dialog, [capture, formats, errorLabel](int index) {
        if (index >= 0 && std::size_t(index) < formats.size())
            Report(errorLabel, capture->ChangeFormat(formats[std::size_t(index)]));
    });
    form->addRow(QObject::tr("Format"), combo);
    return dialog;
}

} // namespace platform::video
