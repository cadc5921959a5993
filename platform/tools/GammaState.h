#pragma once

#include "platform/Status.h"
#include "platform/x11/GammaRamps.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::tools {

// The brightness of the screens as the brightness windows of this process share it: the ramps
// found before the first window opened, and the level every window shows and changes. The first
// window to attach reads the ramps; those are put back when the last one detaches, on Reset,
// when the application quits and, as a last resort, when the process ends.
class GammaState : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void()>;
    // Runs a piece of work (talking to the X server) and returns when it is done.
    using Runner = std::function<void(const Work&)>;

    // The lowest brightness written, in percent of full scale: the screen stays readable.
    static constexpr int kFloorPercent = 20;

    static GammaState& Default();
    ~GammaState() override;

    void Attach();
    // The last window to go puts back what was found, through runner when it is set.
    void Detach(const Runner& runner = {});

    [[nodiscard]] bool IsSupported() const { return supported_; }
    // Why the screens' brightness cannot be changed; empty when it can.
    [[nodiscard]] QString Problem() const { return problem_; }
    // The brightness the screens show, in percent of full scale.
    [[nodiscard]] int Percent() const { return percent_; }

    // Sets every screen to percent of full scale (never below the floor). A request made while a
    // write is under way is taken up once it is done, only the latest of them.
    platform::Status SetPercent(int percent, const Runner& runner);
    // Puts back the ramps found before the first window opened.
    platform::Status Restore(const Runner& runner);

    // Each CRTC's ramps scaled so that its brightest entry is percent of full scale (clamped to
    // the floor and 100), their shape and the balance of the channels kept; a channel that reads
    // as all zeros counts as the identity.
    static std::vector<platform::x11::CrtcGamma> Scaled(const std::vector<platform::x11::CrtcGamma>& found,
                                                        int percent);
    // The brightness the ramps give, in percent of full scale: that of the brightest CRTC.
    static int PercentOf(const std::vector<platform::x11::CrtcGamma>& ramps);

signals:
    // The level every window shows has changed.
    void PercentChanged(int percent);

private:
    GammaState() = default;
    // Target: a level in percent, or nullopt for the found ramps.
    platform::Status Request(std::optional<int> target, const Runner& runner);
    void Release();

    std::unique_ptr<platform::x11::GammaRamps> gamma_;
    std::vector<platform::x11::CrtcGamma> found_;
    int windows_ = 0;
    bool supported_ = false;
    QString problem_;
    int percent_ = 100;
    // The screens show something other than what was found.
    bool changed_ = false;
    bool writing_ = false;
    std::optional<std::optional<int>> pending_;
};

} // namespace platform::tools
