/*
 * Checks that the audio library enters the process only once a SoundPlayer has a usable plugin,
 * and that playing without one does no harm. The memory map of the process tells what is loaded,
 * and a generated WAV file serves as the sound.
 */
#include "platform/system/SoundPlayer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

using platform::system::SoundPlayer;

namespace {

bool AudioStackMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// A short 16-bit mono PCM file: what the shutter sound is.
QUrl WriteWav(const QTemporaryDir& dir) {
    const int samples = 1000;
    QByteArray wav;
    // v is a copy, turned little-endian in place, so that its bytes can be appended in file order
    // on any host.
    auto u32 = [&](quint32 v) { wav.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 4); };
    auto u16 = [&](quint16 v) { wav.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 2); };
    wav.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the headers and 2 * 1000
    // for the samples give 2036, in a file of 2044 bytes.
    u32(36 + 2 * samples);
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(11025);
    // Bytes per second, which must agree with the fields around it: 11025 samples of 2 bytes on
    // one channel.
    u32(22050);
    u16(2);
    u16(16);
    wav.append("data");
    u32(2 * samples);
    for (int i = 0; i < samples; ++i)
        u16(quint16(qint16(i % 50 < 25 ? 4000 : -4000)));
    QFile file(dir.filePath(QStringLiteral("click.wav")));
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size())
        return {};
    return QUrl::fromLocalFile(file.fileName());
}

} // namespace

// One test, as the order matters: the audio stack, once mapped, stays.
TEST(SoundPlayer, MapsTheAudioStackOnlyForASoundAndPlaysWithoutAPluginAsWithoutADevice) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QUrl source = WriteWav(dir);
    ASSERT_TRUE(source.isValid());
    ASSERT_FALSE(AudioStackMapped()) << "the platform library itself links no audio";

    EXPECT_TRUE(QFileInfo::exists(SoundPlayer::PluginPath())) << SoundPlayer::PluginPath().toStdString();

    struct Case {
        const char* name;
        QString plugin;
    };
    const Case missing[] = {
        {"no such file", dir.filePath(QStringLiteral("libquorvel-sound.so"))},
        {"not a library", source.toLocalFile()},
        {"empty path", QString()},
    };
    for (const Case& c : missing) {
        SCOPED_TRACE(c.name);
        SoundPlayer player(source, c.plugin);
        player.Play();
        QCoreApplication::processEvents();
        EXPECT_FALSE(player.IsReady());
    }
    EXPECT_FALSE(AudioStackMapped());

    SoundPlayer player(source);
    EXPECT_TRUE(AudioStackMapped());
    player.Play(); // queued while loading
    QDeadlineTimer deadline(10000);
    // Loading needs the event loop, so events are processed between the short sleeps until the
    // player is ready or 10 seconds are over.
    while (!player.IsReady() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_TRUE(player.IsReady());
    player.Play();
    QCoreApplication::processEvents();
}
