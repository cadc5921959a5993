#pragma once

namespace platform::system {
class SoundPlayer;
}

namespace capture {

// The shutter sound, played through one player shared by every editor of the process.
class ShutterSound {
public:
    // Starts the sound and returns at once; silent without an audio device.
    static void Play();
    // The shared player, made on first use and owned by the application object; null without one.
    static platform::system::SoundPlayer* Player();
};

} // namespace capture
