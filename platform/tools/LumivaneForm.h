#pragma once

#include "platform/forms/Form.h"
#include "platform/tools/GammaState.h"

class QLabel;
class QPushButton;
class QSlider;

namespace platform::tools {

// The screen-brightness window: one slider that scales the X server's gamma ramps on every
// CRTC, showing the brightness on the screens relative to full scale. It never goes below a floor
// the user can still see by. Every window of the process shows and changes one GammaState: Reset
// and the last window to close put back the ramps found before the first one opened. Where the
// server has no gamma ramps it says so and changes nothing.
class LumivaneForm : public platform::forms::Form {
    Q_OBJECT
public:
    using Work = GammaState::Work;
    using Runner = GammaState::Runner;

    // The lowest brightness the slider reaches, in percent of full scale.
    static constexpr int kFloorPercent = GammaState::kFloorPercent;

    explicit LumivaneForm(QWidget* parent = nullptr);
    ~LumivaneForm() override;

    // Runs the window's long work (talking to the X server) and returns when it is done; the
    // work is run directly when none is set.
    Runner RunLongOperation;

    [[nodiscard]] bool IsSupported() const { return supported_; }
    [[nodiscard]] int Brightness() const;
    void SetBrightness(int percent);
    // Puts back the ramps found before the first brightness window opened.
    void Reset();
    [[nodiscard]] QString StatusText() const;

protected:
    void OnClosed() override;

private:
    void InitializeComponent();
    void brightnessSlider_ValueChanged(int value);
    void resetButton_Click();
    void ShowPercent(int value);
    void ShowStatus(const QString& text);
    // Shows the level another window (or Reset) set.
    void FollowState(int percent);
    // Leaves the shared state; the last window to leave puts back what was found.
    void Leave(const Runner& runner);

    bool attached_ = false;
    bool supported_ = false;

    QLabel* captionLabel = nullptr;
    QSlider* brightnessSlider = nullptr;
    QLabel* percentLabel = nullptr;
    QLabel* statusLabel = nullptr;
    QPushButton* resetButton = nullptr;
    QPushButton* closeButton = nullptr;
};

} // namespace platform::tools
