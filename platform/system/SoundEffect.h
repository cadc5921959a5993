#pragma once

#include <QUrl>

class QObject;

namespace platform::system {

// One loaded sound as the sound plugin plays it; the plugin's entry point below makes one.
class SoundEffect {
public:
    virtual ~SoundEffect() = default;
    // Starts the sound and returns at once; a sound still loading plays when it is loaded.
    virtual void Play() = 0;
    // False while loading and when the sound could not be loaded or there is no device.
    virtual bool IsReady() const = 0;
};

// The plugin's one exported function: a sound that starts loading source at once.
using CreateSoundEffectFunction = SoundEffect* (*)(const QUrl& source);
inline constexpr const char* kCreateSoundEffectSymbol = "QuorvelCreateSoundEffect";

} // namespace platform::system
