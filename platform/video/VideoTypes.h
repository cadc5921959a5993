#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform::video {

// A video input device as the device list shows it.
struct VideoDeviceInfo {
    QString path; // the device node, or a name of the synthetic device
    QString name; // what the user sees: the device's own card name
};

// One picture format a device offers.
struct VideoFormat {
    std::uint32_t pixelFormat = 0; // a four-character code
    int width = 0;
    int height = 0;
    QString description;

    bool operator==(const VideoFormat&) const = default;
};

// One of the device's own settings, as its property page shows it.
struct VideoControl {
    enum class Kind { Slider, CheckBox, Menu };
    std::uint32_t id = 0;
    Kind kind = Kind::Slider;
    QString name;
    int minimum = 0;
    int maximum = 0;
    int step = 1;
    int defaultValue = 0;
    int value = 0;
    // For menus: the entry of each value from minimum to maximum; an empty text is a value the
    // device does not offer.
    QStringList entries;
};

} // namespace platform::video
