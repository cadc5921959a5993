#pragma once

#include <QString>
#include <memory>

namespace platform::video {
class Capture;
class Filters;
} // namespace platform::video

namespace shell {

// The process's list of video input devices, read once when the service is made.
class VideoDeviceService {
public:
    static VideoDeviceService& Default();

    const platform::video::Filters& Filters() const { return *filters_; }
    bool HasDevices() const { return Count() > 0; }
    int Count() const;
    // -1 without devices, else index kept within 0 .. count - 1.
    int ClampDeviceIndex(int index) const;
    // Opens device number index (no audio); null with the reason.
    std::unique_ptr<platform::video::Capture> CreateCapture(int index, QString* error) const;

    // Puts another device list in place of the system's: the synthetic cameras of the tests.
    void UseFilters(std::unique_ptr<platform::video::Filters> filters);

private:
    VideoDeviceService();
    ~VideoDeviceService();

    std::unique_ptr<platform::video::Filters> filters_;
};

} // namespace shell
