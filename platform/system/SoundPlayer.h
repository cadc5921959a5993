#pragma once

#include <QObject>
#include <QUrl>

class QSoundEffect;

namespace platform::system {

// Plays one short uncompressed sound. Loading and playing run in the background; without an
// audio device playing does nothing.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(const QUrl& source, QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Starts the sound and returns at once; a sound still loading plays when it is loaded.
    void Play();
    // False while loading and when the sound could not be loaded or there is no device.
    bool IsReady() const;

private:
    QSoundEffect* effect_;
    bool pending_ = false;
};

} // namespace platform::system
