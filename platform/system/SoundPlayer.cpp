#include "platform/system/SoundPlayer.h"

#include "platform/system/SoundEffect.h"

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace platform::system {

namespace {

// The audio stack costs the idle program over a megabyte, so it is mapped at the first sound.
// QLibrary's destructor leaves the plugin loaded: the effects made by it outlive this call.
CreateSoundEffectFunction LoadPlugin(const QString& path) {
    if (path.isEmpty())
        return nullptr;
    QLibrary plugin(path);
    return reinterpret_cast<CreateSoundEffectFunction>(plugin.resolve(kCreateSoundEffectSymbol));
}

} // namespace

SoundPlayer::SoundPlayer(const QUrl& source, QObject* parent) : SoundPlayer(source, PluginPath(), parent) {}

SoundPlayer::SoundPlayer(const QUrl& source, const QString& pluginPath, QObject* parent) : QObject(parent) {
    if (const CreateSoundEffectFunction create = LoadPlugin(pluginPath))
        effect_.reset(create(source));
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play() {
    if (effect_)
        effect_->Play();
}

bool SoundPlayer::IsReady() const {
    return effect_ && effect_->IsReady();
}

QString SoundPlayer::PluginPath() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&SoundPlayer::PluginPath), &info) || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() +
           QStringLiteral("/libquorvel-sound.so");
}

} // namespace platform::system
