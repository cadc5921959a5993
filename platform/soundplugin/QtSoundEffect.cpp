#include "platform/soundplugin/QtSoundEffect.h"

#include <QSoundEffect>

namespace platform::soundplugin {

QtSoundEffect::QtSoundEffect(const QUrl& source) : effect_(new QSoundEffect(this)) {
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

QtSoundEffect::~QtSoundEffect() = default;

void QtSoundEffect::Play() {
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

bool QtSoundEffect::IsReady() const {
    return effect_->status() == QSoundEffect::Ready;
}

} // namespace platform::soundplugin

extern "C" Q_DECL_EXPORT platform::system::SoundEffect* QuorvelCreateSoundEffect(const QUrl& source) {
    return new platform::soundplugin::QtSoundEffect(source);
}
