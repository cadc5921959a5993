#include "capture/ShutterSound.h"

#include "platform/system/SoundPlayer.h"

#include <QCoreApplication>
#include <QPointer>

namespace capture {

platform::system::SoundPlayer* ShutterSound::Player() {
    // Owned by the application object so it goes before the audio back end does.
    static QPointer<platform::system::SoundPlayer> player;
    if (!player && QCoreApplication::instance())
        player = new platform::system::SoundPlayer(QUrl(QStringLiteral("qrc:/capture/camera.wav")),
                                                   QCoreApplication::instance());
    return player;
}

void ShutterSound::Play() {
    if (platform::system::SoundPlayer* player = Player())
        player->Play();
}

} // namespace capture
