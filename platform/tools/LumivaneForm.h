#pragma once

#include "platform/forms/Form.h"
#include "platform/x11/GammaRamps.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QSlider;

namespace platform::tools {

// The screen-brightness window: one slider that scales the X server's gamma ramps on every
// CRTC. It never goes below a floor the user can still see by, puts back the ramps it found on
// Reset and when it closes, and where the server has no gamma ramps it says so and changes
// nothing.
class LumivaneForm : public platform::forms::Form {
    Q_OBJECT
public:
    using Work = std::function<void()>;
    using Runner = std::function<void(const Work&)>;

    // The lowest brightness the slider reaches, in percent of full.
    static constexpr int kFloorPercent = 20;

    explicit LumivaneForm(QWidget* parent = nullptr);
    ~LumivaneForm() override;

    // Runs the window's long work (talking to the X server) and returns when it is done; the
    // work is run directly when none is set.
    Runner RunLongOperation;

    [[nodiscard]] bool IsSupported() const { return supported_; }
    [[nodiscard]] int Brightness() const;
    void SetBrightness(int percent);
    // Puts back the ramps found when the window opened.
    void Reset();
    [[nodiscard]] QString StatusText() const;

    // The ramps for a brightness: each channel scaled from what was found (a ramp that reads as
    // all zeros counts as the identity), its brightest entry never below the floor.
    static std::vector<platform::x11::CrtcGamma> Scaled(const std::vector<platform::x11::CrtcGamma>& found,
                                                        int percent);

protected:
    void OnClosed() override;

private:
    void InitializeComponent();
    void brightnessSlider_ValueChanged(int value);
    void resetButton_Click();
    // Writes ramps through the runner; reports a refusal in the window.
    void Apply(const std::vector<platform::x11::CrtcGamma>& ramps);
    void ShowPercent(int value);
    void ShowStatus(const QString& text);
    void Restore();

    std::unique_ptr<platform::x11::GammaRamps> gamma_;
    std::vector<platform::x11::CrtcGamma> found_;
    bool supported_ = false;
    bool changed_ = false;
    // A slider move that came while the runner was busy; applied once it is done.
    bool applying_ = false;
    int pending_ = -1;

    QLabel* captionLabel = nullptr;
    QSlider* brightnessSlider = nullptr;
    QLabel* percentLabel = nullptr;
    QLabel* statusLabel = nullptr;
    QPushButton* resetButton = nullptr;
    QPushButton* closeButton = nullptr;
};

} // namespace platform::tools
