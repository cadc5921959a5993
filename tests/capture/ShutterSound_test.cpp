/*
 * Checks the embedded shutter sound as bytes and as something to play. The array from
 * Resources::camera() is read field by field as a little-endian WAV header, and its samples are
 * then scanned for loudness. The last test asks ShutterSound to play before and after its one
 * SoundPlayer is ready, running the event loop by hand in between.
 */
#include "capture/Resources.h"
#include "capture/ShutterSound.h"

#include "platform/system/SoundPlayer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using capture::Resources;
using capture::ShutterSound;

namespace {

quint32 U32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 U16(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
// Samples start after the 44 header bytes and take 2 bytes each, so index 8191 reads bytes 16426
// and 16427, the last two. The index is not checked against the size.
qint16 Sample(const QByteArray& b, int index) {
    return qFromLittleEndian<qint16>(b.constData() + 44 + 2 * index);
}

} // namespace

TEST(CameraSound, IsSixteenBitMonoPcmOfExactlyEightThousandSamples) {
    const QByteArray& wav = Resources::camera();
    ASSERT_EQ(wav.size(), 44 + 16384);
    EXPECT_EQ(wav.mid(0, 4), QByteArray("RIFF"));
    // The RIFF size leaves out its own first 8 bytes: 16428 - 8 = 16420.
    EXPECT_EQ(U32(wav, 4), 36u + 16384u);
    EXPECT_EQ(wav.mid(8, 4), QByteArray("WAVE"));
    EXPECT_EQ(wav.mid(12, 4), QByteArray("fmt "));
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1u) << "PCM";
    EXPECT_EQ(U16(wav, 22), 1u) << "mono";
    EXPECT_EQ(U32(wav, 24), 11025u);
    // 11025 samples a second of 2 bytes each.
    EXPECT_EQ(U32(wav, 28), 22050u) << "byte rate";
    EXPECT_EQ(U16(wav, 32), 2u) << "block align";
    EXPECT_EQ(U16(wav, 34), 16u);
    EXPECT_EQ(wav.mid(36, 4), QByteArray("data"));
    EXPECT_EQ(U32(wav, 40), 16384u);
    EXPECT_EQ(&Resources::camera(), &wav) << "read once";
}

TEST(CameraSound, IsAShortClickThatDiesAway) {
    const QByteArray& wav = Resources::camera();
    // The loop reads through raw pointers, so a shorter array has to stop the test here.
    ASSERT_EQ(wav.size(), 44 + 16384);
    int peakStart = 0;
    int peakTail = 0;
    int clipped = 0;
    for (int i = 0; i < 8192; ++i) {
        // Widened to int, the lowest sample, -32768, has the magnitude 32768 and counts as
        // clipped.
        const int magnitude = std::abs(int(Sample(wav, i)));
        // The click is over well before 0.3 s (3,300 samples); the rest of the file is quiet.
        int& peak = i < 3300 ? peakStart : peakTail;
        peak = std::max(peak, magnitude);
        clipped += magnitude >= 32767;
    }
    EXPECT_GT(peakStart, 8000) << "audible";
    EXPECT_LT(peakTail, 100) << "quiet after 0.3 s";
    EXPECT_EQ(clipped, 0);
}

TEST(ShutterSound, OnePlayerPlaysHarmlesslyWithoutAnAudioDevice) {
    platform::system::SoundPlayer* player = ShutterSound::Player();
    ASSERT_NE(player, nullptr);
    for (int i = 0; i < 3; ++i) {
        ShutterSound::Play();
        EXPECT_EQ(ShutterSound::Player(), player);
    }
    // The embedded sound decodes (loading needs no device); the queued plays then run.
    QDeadlineTimer deadline(10000);
    // Events are handled between short sleeps, and the 10 s limit turns a sound that never loads
    // into a failure instead of a hang.
    while (!player->IsReady() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_TRUE(player->IsReady());
    ShutterSound::Play();
    QCoreApplication::processEvents();
    EXPECT_EQ(ShutterSound::Player(), player);
}
