#include "platform/tools/LumivaneForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace platform::tools {

using platform::x11::CrtcGamma;

namespace {

std::vector<std::uint16_t> ScaledChannel(const std::vector<std::uint16_t>& found, double level) {
    const std::size_t n = found.size();
    std::vector<std::uint16_t> base = found;
    if (std::all_of(base.begin(), base.end(), [](std::uint16_t v) { return v == 0; }))
        for (std::size_t i = 0; i < n; ++i)
            base[i] = std::uint16_t(n > 1 ? i * 65535 / (n - 1) : 65535);
    const double peak = *std::max_element(base.begin(), base.end());
    const double floor = 65535.0 * LumivaneForm::kFloorPercent / 100.0;
    // A dim ramp found at start is lifted to the floor too: the screen must stay readable.
    const double factor = std::max(level, floor / peak);
    std::vector<std::uint16_t> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::uint16_t(std::min(65535.0, std::round(base[i] * factor)));
    return out;
}

} // namespace

LumivaneForm::LumivaneForm(QWidget* parent)
    : Form(parent), gamma_(std::make_unique<platform::x11::GammaRamps>()) {
    InitializeComponent();
    const platform::Status read = gamma_->Read(&found_);
    supported_ = read.ok();
    brightnessSlider->setEnabled(supported_);
    resetButton->setEnabled(supported_);
    if (!supported_)
        ShowStatus(read.message());
    connect(brightnessSlider, &QSlider::valueChanged, this, &LumivaneForm::brightnessSlider_ValueChanged);
    connect(resetButton, &QPushButton::clicked, this, &LumivaneForm::resetButton_Click);
    connect(closeButton, &QPushButton::clicked, this, &LumivaneForm::Close);
}

LumivaneForm::~LumivaneForm() {
    // A window destroyed without being closed leaves the screen as it found it all the same.
    Restore();
}

void LumivaneForm::InitializeComponent() {
    setObjectName(QStringLiteral("LumivaneForm"));
    setWindowTitle(tr("Screen brightness"));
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
    return statusLabel->isHidden() ? QString() : statusLabel->text();
}

std::vector<CrtcGamma> LumivaneForm::Scaled(const std::vector<CrtcGamma>& found, int percent) {
    const double level = std::clamp(percent, kFloorPercent, 100) / 100.0;
    std::vector<CrtcGamma> ramps;
    for (const CrtcGamma& ramp : found)
        ramps.push_back({ramp.crtc, ScaledChannel(ramp.red, level), ScaledChannel(ramp.green, level),
                         ScaledChannel(ramp.blue, level)});
    return ramps;
}

void LumivaneForm::ShowPercent(int value) {
    percentLabel->setText(value < kFloorPercent ? tr("%1 % (lowest)").arg(kFloorPercent)
                                                : tr("%1 %").arg(value));
}

void LumivaneForm::ShowStatus(const QString& text) {
    statusLabel->setText(text);
    statusLabel->setVisible(!text.isEmpty());
}

void LumivaneForm::brightnessSlider_ValueChanged(int value) {
    ShowPercent(value);
    if (!supported_)
        return;
    // A runner that keeps the window painting can bring further moves before it returns: only
    // the latest of them is applied, after the one under way.
    pending_ = value;
    if (applying_)
        return;
    applying_ = true;
    while (pending_ >= 0) {
        const int percent = pending_;
        pending_ = -1;
        Apply(Scaled(found_, percent));
        changed_ = true;
    }
    applying_ = false;
}

void LumivaneForm::Apply(const std::vector<CrtcGamma>& ramps) {
    platform::Status written = platform::Status::Ok();
    platform::x11::GammaRamps* gamma = gamma_.get();
    const Work work = [gamma, &ramps, &written] { written = gamma->Write(ramps); };
    if (RunLongOperation)
        RunLongOperation(work);
    else
        work();
    ShowStatus(written.ok() ? QString() : written.message());
}

void LumivaneForm::Reset() {
    if (!supported_)
        return;
    {
        const QSignalBlocker blocker(brightnessSlider);
        brightnessSlider->setValue(100);
    }
    ShowPercent(100);
    Apply(found_);
    changed_ = false;
}

void LumivaneForm::resetButton_Click() {
    Reset();
}

void LumivaneForm::Restore() {
    if (!supported_ || !changed_)
        return;
    changed_ = false;
    const platform::Status written = gamma_->Write(found_);
    (void)written; // closing: nobody left to tell
}

void LumivaneForm::OnClosed() {
    if (supported_ && changed_) {
        Apply(found_);
        changed_ = false;
    }
    Form::OnClosed();
}

} // namespace platform::tools
