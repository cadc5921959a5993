/*
 * Offers one slider for the brightness of the screens and hands its moves to the GammaState shared
 * by the windows of the process. SetPercent announces a new level through PercentChanged before it
 * writes the ramps, so the attached windows follow at once. A window attaches in its constructor
 * and leaves exactly once, on closing or at the latest in its destructor.
 */
#include "platform/tools/LumivaneForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace platform::tools {

LumivaneForm::LumivaneForm(QWidget* parent) : Form(parent) {
    InitializeComponent();
    GammaState& state = GammaState::Default();
    // Must come before the state is queried: the first window's Attach is what reads the ramps and
    // settles support, level and problem text.
    state.Attach();
    attached_ = true;
    supported_ = state.IsSupported();
    brightnessSlider->setEnabled(supported_);
    resetButton->setEnabled(supported_);
    if (supported_)
        FollowState(state.Percent());
    else
        ShowStatus(state.Problem());
    connect(&state, &GammaState::PercentChanged, this, &LumivaneForm::FollowState);
    connect(brightnessSlider, &QSlider::valueChanged, this, &LumivaneForm::brightnessSlider_ValueChanged);
    connect(resetButton, &QPushButton::clicked, this, &LumivaneForm::resetButton_Click);
    connect(closeButton, &QPushButton::clicked, this, &LumivaneForm::Close);
}

// The empty runner makes a write that is still due run directly inside the destructor. After
// OnClosed this call does nothing.
LumivaneForm::~LumivaneForm() {
    // A window destroyed without being closed counts as closed all the same.
    Leave({});
}

void LumivaneForm::InitializeComponent() {
    setObjectName(QStringLiteral("LumivaneForm"));
    setWindowTitle(tr("Screen brightness"));
    // Closing also deletes the window, so it must be created with new, and pointers to it must not
    // be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    captionLabel = new QLabel(tr("Brightness of every screen:"), this);
    layout->addWidget(captionLabel);
    auto* row = new QHBoxLayout;
    brightnessSlider = new QSlider(Qt::Horizontal, this);
    brightnessSlider->setObjectName(QStringLiteral("brightnessSlider"));
    brightnessSlider->setRange(0, 100);
    brightnessSlider->setValue(100);
    brightnessSlider->setPageStep(10);
    brightnessSlider->setMinimumWidth(240);
    row->addWidget(brightnessSlider, 1);
    percentLabel = new QLabel(this);
    percentLabel->setObjectName(QStringLiteral("percentLabel"));
    percentLabel->setMinimumWidth(90);
    row->addWidget(percentLabel);
    layout->addLayout(row);
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setWordWrap(true);
    statusLabel->hide();
    layout->addWidget(statusLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    resetButton = new QPushButton(tr("&Reset"), this);
    resetButton->setObjectName(QStringLiteral("resetButton"));
    buttons->addWidget(resetButton);
    closeButton = new QPushButton(tr("&Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    ShowPercent(brightnessSlider->value());
}

int LumivaneForm::Brightness() const {
    return brightnessSlider->value();
}

void LumivaneForm::SetBrightness(int percent) {
    brightnessSlider->setValue(percent);
}

QString LumivaneForm::StatusText() const {
    // isHidden looks at the label's own flag, so the text is also returned while the window itself
    // is not shown yet.
    return statusLabel->isHidden() ? QString() : statusLabel->text();
}

// Below the floor the label shows what is really written: at 5 the slider stays at 5, but the
// ramps are scaled for 20 and the label says 20.
void LumivaneForm::ShowPercent(int value) {
    percentLabel->setText(value < kFloorPercent ? tr("%1 % (lowest)").arg(kFloorPercent)
                                                : tr("%1 %").arg(value));
}

void LumivaneForm::ShowStatus(const QString& text) {
    statusLabel->setText(text);
    statusLabel->setVisible(!text.isEmpty());
}

void LumivaneForm::FollowState(int percent) {
    // Without the blocker, following a level would raise valueChanged and make this window request
    // a write of its own. The label therefore has to be updated by hand.
    const QSignalBlocker blocker(brightnessSlider);
    brightnessSlider->setValue(percent);
    ShowPercent(brightnessSlider->value());
}

void LumivaneForm::brightnessSlider_ValueChanged(int value) {
    ShowPercent(value);
    // SetBrightness can move the slider even while it is disabled. Returning here keeps the
    // problem text on show.
    if (!supported_)
        return;
    const platform::Status written = GammaState::Default().SetPercent(value, RunLongOperation);
    // Success clears an earlier message. It can also mean that the request was only queued behind
    // a write under way.
    ShowStatus(written.ok() ? QString() : written.message());
}

void LumivaneForm::Reset() {
    if (!supported_)
        return;
    const platform::Status written = GammaState::Default().Restore(RunLongOperation);
    ShowStatus(written.ok() ? QString() : written.message());
}

void LumivaneForm::resetButton_Click() {
    Reset();
}

void LumivaneForm::Leave(const Runner& runner) {
    if (!attached_)
        return;
    // Cleared before Detach, whose runner may keep the event loop going: a second call would
    // otherwise take another window off the count.
    attached_ = false;
    GammaState& state = GammaState::Default();
    disconnect(&state, nullptr, this, nullptr);
    state.Detach(runner);
}

void LumivaneForm::OnClosed() {
    Leave(RunLongOperation);
    Form::OnClosed();
}

} // namespace platform::tools
