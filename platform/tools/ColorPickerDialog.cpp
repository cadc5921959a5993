#include "platform/tools/ColorPickerDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform::tools {

namespace {

QString HexText(const QColor& color) {
    return color.alpha() == 255 ? color.name(QColor::HexRgb).toUpper()
                                : color.name(QColor::HexArgb).toUpper();
}

QString RgbText(const QColor& color) {
    return QStringLiteral("%1, %2, %3").arg(color.red()).arg(color.green()).arg(color.blue());
}

QLabel* ValueLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Asks whether the user is done with the picked colour. Rejecting (Escape, the close button)
// ends picking like Done: only the explicit button goes back to the frozen screen.
class PickedColorDialog : public QDialog {
public:
    PickedColorDialog(const QColor& color, QWidget* owner) : QDialog(owner) {
        setObjectName(QStringLiteral("pickedColorDialog"));
        setWindowTitle(tr("Picked Colour"));
        setWindowFlag(Qt::WindowStaysOnTopHint);
        InitializeComponent(color);
    }

    bool pickAgain() const { return pickAgain_; }

private:
    void InitializeComponent(const QColor& color) {
        auto* swatch = new QFrame(this);
        swatch->setObjectName(QStringLiteral("swatch"));
        swatch->setFixedSize(72, 72);
        swatch->setFrameShape(QFrame::Box);
        swatch->setAutoFillBackground(true);
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, QColor(color.red(), color.green(), color.blue()));
        swatch->setPalette(palette);

        auto* values = new QFormLayout;
        values->addRow(tr("Hex:"), ValueLabel(HexText(color), QStringLiteral("hexLabel"), this));
        values->addRow(tr("RGB:"), ValueLabel(RgbText(color), QStringLiteral("rgbLabel"), this));
        if (color.alpha() != 255)
            values->addRow(tr("Alpha:"),
                           ValueLabel(QString::number(color.alpha()), QStringLiteral("alphaLabel"), this));

        auto* copyButton = new QPushButton(tr("&Copy Hex"), this);
        copyButton->setObjectName(QStringLiteral("copyButton"));
        copyButton->setAutoDefault(false);
        auto* pickAgainButton = new QPushButton(tr("&Pick Again"), this);
        pickAgainButton->setObjectName(QStringLiteral("pickAgainButton"));
        pickAgainButton->setAutoDefault(false);
        auto* doneButton = new QPushButton(tr("&Done"), this);
        doneButton->setObjectName(QStringLiteral("doneButton"));
        doneButton->setDefault(true);

        auto* top = new QHBoxLayout;
        top->addWidget(swatch);
        top->addLayout(values, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(copyButton);
        buttons->addStretch(1);
        buttons->addWidget(pickAgainButton);
        buttons->addWidget(doneButton);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(top);
        layout->addLayout(buttons);

        const QString hex = HexText(color);
        connect(copyButton, &QPushButton::clicked, this, [hex] { QApplication::clipboard()->setText(hex); });
        connect(pickAgainButton, &QPushButton::clicked, this, [this] {
            pickAgain_ = true;
            accept();
        });
        connect(doneButton, &QPushButton::clicked, this, &QDialog::accept);
    }

    bool pickAgain_ = false;
};

} // namespace

QColor ColorPickerDialog::PickColor(const QColor& color, QWidget* owner) {
    QColorDialog dialog(color, owner);
    dialog.setObjectName(QStringLiteral("pickColorDialog"));
    // The native dialog may open behind the full-screen overlay it is called from.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Without the alpha control the dialog would hand back a translucent colour as opaque.
    if (color.alpha() != 255)
        dialog.setOption(QColorDialog::ShowAlphaChannel);
    dialog.setCurrentColor(color);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (dialog.exec() != QDialog::Accepted)
        return color;
    const QColor chosen = dialog.selectedColor();
    return chosen.isValid() ? chosen : color;
}

bool ColorPickerDialog::ConfirmPickedColor(const QColor& color, QWidget* owner) {
    PickedColorDialog dialog(color, owner);
    dialog.exec();
    return !dialog.pickAgain();
}

} // namespace platform::tools
