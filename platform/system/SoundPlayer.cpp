#include "platform/system/SoundPlayer.h"

#include <QSoundEffect>

namespace platform::system {

SoundPlayer::SoundPlayer(const QUrl& source, QObject* parent)
    : QObject(parent), effect_(new QSoundEffect(this)) {
    connect(effect_, &QSoundEffect::statusChanged, this, [this] {
        if (pending_ && effect_->status() == QSoundEffect::Ready) {
            pending_ = false;
            effect_->play();
        } else if (effect_->status() == QSoundEffect::Error) {
            pending_ = false;
        }
    });
    effect_->setSource(source);
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play() {
    switch (effect_->status()) {
    case QSoundEffect::Ready:
        effect_->play();
        break;
    case QSoundEffect::Loading:
    case QSoundEffect::Null:
        pending_ = true;
        break;
    case QSoundEffect::Error:
        break;
    }
}

bool SoundPlayer::IsReady() const {
    return effect_->status() == QSoundEffect::Ready;
}

} // namespace platform::system
