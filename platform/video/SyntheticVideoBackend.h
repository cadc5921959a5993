#pragma once

#include "platform/video/VideoDeviceBackend.h"

#include <QSize>
#include <QStringList>
#include <atomic>

class QImage;

namespace platform::video {

// Cameras that draw their own pictures, for tests: frame n is a known colour with a white bar
// that moves four pixels a frame, and carries n in its top-left pixel. Switches make opening,
// changing the format or reading fail as a real device can.
class SyntheticVideoBackend final : public VideoDeviceBackend {
public:
    struct Options {
        QStringList names{QStringLiteral("Synthetic camera")};
        bool failOpen = false;
        bool failFormat = false;
        // Frames delivered before the device goes away; -1 never.
        int failReadAfter = -1;
        // Streams a capture starts before starting fails (a format change restarts one); -1 never.
        int failStartAfter = -1;
        // Every picture sent is one that cannot be decoded.
        bool undecodable = false;
        QSize size{320, 240};
        int intervalMs = 10;
    };

    // What the tests read back: shared with every capture the backend opened.
    struct Counters {
        std::atomic<int> open{0};   // captures opened and not yet released
        std::atomic<int> opened{0}; // every successful open
        std::atomic<int> lastDevice{-1};
    };

    explicit SyntheticVideoBackend(Options options);
    SyntheticVideoBackend() : SyntheticVideoBackend(Options{}) {}

    std::vector<VideoDeviceInfo> Enumerate() override;
    std::unique_ptr<Capture> Open(const VideoDeviceInfo& device, QString* error) override;

    const std::shared_ptr<Counters>& Counts() const { return counters_; }

    static QImage Frame(int number, QSize size);
    // The number a synthetic frame carries, or -1 for a picture that is none.
    static int FrameNumber(const QImage& frame);

private:
    Options options_;
    std::shared_ptr<Counters> counters_ = std::make_shared<Counters>();
};

} // namespace platform::video
