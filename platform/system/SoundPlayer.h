#pragma once

#include <QObject>
#include <QUrl>

#include <memory>

namespace platform::system {

class SoundEffect;

// Plays one short uncompressed sound. Loading and playing run in the background; without an
// audio device, or without the sound plugin next to this library, playing does nothing.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(const QUrl& source, QObject* parent = nullptr);
    // With the plugin at pluginPath; a plugin that is missing or does not load means no sound.
    SoundPlayer(const QUrl& source, const QString& pluginPath, QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Starts the sound and returns at once; a sound still loading plays when it is loaded.
    void Play();
    // False while loading and when the sound could not be loaded or there is no device.
    bool IsReady() const;

    // The sound plugin's file: in this library's own folder, where the build and an installation
    // put both.
    static QString PluginPath();

private:
    std::unique_ptr<SoundEffect> effect_;
};

} // namespace platform::system
