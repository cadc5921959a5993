#include "platform/tools/GammaState.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace platform::tools {

using platform::x11::CrtcGamma;

namespace {

constexpr double kFullScale = 65535.0;

std::vector<std::uint16_t> OrIdentity(const std::vector<std::uint16_t>& channel) {
    if (!std::all_of(channel.begin(), channel.end(), [](std::uint16_t v) { return v == 0; }))
        return channel;
    const std::size_t n = channel.size();
    std::vector<std::uint16_t> identity(n);
    for (std::size_t i = 0; i < n; ++i)
        identity[i] = std::uint16_t(n > 1 ? i * 65535 / (n - 1) : 65535);
    return identity;
}

std::uint16_t Peak(const std::vector<std::uint16_t>& channel) {
    return channel.empty() ? 0 : *std::max_element(channel.begin(), channel.end());
}

} // namespace

GammaState& GammaState::Default() {
    static GammaState instance;
    // Quitting is an orderly way out even with windows still open (a hidden one is not closed
    // on the way).
    static const bool watchesQuit = [] {
        QCoreApplication* application = QCoreApplication::instance();
        if (application)
            QObject::connect(application, &QCoreApplication::aboutToQuit, &instance,
                             [] { (void)instance.Restore({}); });
        return application != nullptr;
    }();
    (void)watchesQuit;
    return instance;
}

GammaState::~GammaState() {
    // The process ends without having quit (exit from elsewhere): the screens still get back
    // what was found.
    if (gamma_ && changed_ && !writing_)
        (void)gamma_->Write(found_);
}

void GammaState::Attach() {
    // A window opened while the last one's putting back is still under way joins that state.
    if (windows_++ > 0 || gamma_)
        return;
    gamma_ = std::make_unique<platform::x11::GammaRamps>();
    const platform::Status read = gamma_->Read(&found_);
    supported_ = read.ok();
    problem_ = supported_ ? QString() : read.message();
    percent_ = supported_ ? PercentOf(found_) : 100;
    changed_ = false;
}

void GammaState::Detach(const Runner& runner) {
    if (windows_ == 0)
        return;
    if (--windows_ > 0)
        return;
    if (supported_ && changed_) {
        // What a window opened meanwhile shows.
        percent_ = PercentOf(found_);
        (void)Request(std::nullopt, runner);
    }
    // A write still under way further up the stack releases once it is done; a window opened
    // meanwhile keeps the state.
    if (!writing_ && windows_ == 0)
        Release();
}

void GammaState::Release() {
    gamma_.reset();
    found_.clear();
    supported_ = false;
    problem_.clear();
    changed_ = false;
    percent_ = 100;
}

platform::Status GammaState::SetPercent(int percent, const Runner& runner) {
    if (!supported_)
        return platform::Status::Ok();
    percent_ = std::clamp(percent, 0, 100);
    emit PercentChanged(percent_);
    return Request(percent_, runner);
}

platform::Status GammaState::Restore(const Runner& runner) {
    if (!supported_)
        return platform::Status::Ok();
    percent_ = PercentOf(found_);
    emit PercentChanged(percent_);
    if (!changed_ && !writing_)
        return platform::Status::Ok();
    return Request(std::nullopt, runner);
}

platform::Status GammaState::Request(std::optional<int> target, const Runner& runner) {
    pending_ = target;
    // A runner that keeps the event loop going can bring further requests before it returns.
    if (writing_)
        return platform::Status::Ok();
    writing_ = true;
    platform::Status last = platform::Status::Ok();
    while (pending_) {
        const std::optional<int> next = *pending_;
        pending_.reset();
        const std::vector<CrtcGamma> ramps = next ? Scaled(found_, *next) : found_;
        platform::Status written = platform::Status::Ok();
        platform::x11::GammaRamps* gamma = gamma_.get();
        const Work work = [gamma, &ramps, &written] { written = gamma->Write(ramps); };
        if (runner)
            runner(work);
        else
            work();
        // After a failed write nobody knows what the screens show: putting back stays due.
        changed_ = next.has_value() || !written.ok();
        last = written;
    }
    writing_ = false;
    if (windows_ == 0)
        Release();
    return last;
}

std::vector<CrtcGamma> GammaState::Scaled(const std::vector<CrtcGamma>& found, int percent) {
    const double level = std::clamp(percent, kFloorPercent, 100) / 100.0;
    std::vector<CrtcGamma> ramps;
    for (const CrtcGamma& ramp : found) {
        CrtcGamma scaled{ramp.crtc, OrIdentity(ramp.red), OrIdentity(ramp.green), OrIdentity(ramp.blue)};
        // One factor for the three channels keeps a tint the user had set.
        const double peak = std::max({Peak(scaled.red), Peak(scaled.green), Peak(scaled.blue)});
        if (peak <= 0)
            continue;
        const double factor = level * kFullScale / peak;
        for (std::vector<std::uint16_t>* channel : {&scaled.red, &scaled.green, &scaled.blue})
            for (std::uint16_t& v : *channel)
                v = std::uint16_t(std::min(kFullScale, std::round(v * factor)));
        ramps.push_back(std::move(scaled));
    }
    return ramps;
}

int GammaState::PercentOf(const std::vector<CrtcGamma>& ramps) {
    double peak = 0;
    for (const CrtcGamma& ramp : ramps)
        peak = std::max({peak, double(Peak(OrIdentity(ramp.red))), double(Peak(OrIdentity(ramp.green))),
                         double(Peak(OrIdentity(ramp.blue)))});
    return ramps.empty() ? 100 : int(std::lround(peak * 100.0 / kFullScale));
}

} // namespace platform::tools
