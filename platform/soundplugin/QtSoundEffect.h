#pragma once

#include "platform/system/SoundEffect.h"

#include <QObject>

class QSoundEffect;

namespace platform::soundplugin {

// A sound over the multimedia module, which only this plugin links: a program that never plays
// a sound never maps the audio libraries.
class QtSoundEffect : public QObject, public platform::system::SoundEffect {
    Q_OBJECT
public:
    explicit QtSoundEffect(const QUrl& source);
    ~QtSoundEffect() override;

    void Play() override;
    bool IsReady() const override;

private:
    QSoundEffect* effect_;
    bool pending_ = false;
};

} // namespace platform::soundplugin
