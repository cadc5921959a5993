/*
 * Sets up one directory with plain, sparse, special, linked and absent paths, then reads them
 * through RegularFileReader. The table pairs each name with the expected problem and byte count.
 * Links are judged by what they lead to, and a refused path must give no bytes but a message that
 * names it.
 */
#include "platform/system/RegularFileReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::system::RegularFileReader;
using Problem = RegularFileReader::Problem;

namespace {

// A file of that many bytes without writing them: its holes read as zeros.
void Sparse(const QString& path, qint64 size) {
    // A failed ASSERT leaves this helper but not the calling test; the size checks in the table
    // would then show the missing file.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

} // namespace

TEST(RegularFileReader, ReadsOnlyRegularFilesUpToTheCap) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    {
        QFile file(at("plain"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("some bytes");
    }
    // The pair sits on both sides of the limit: exactly DefaultMaxBytes is still read, one byte
    // more is refused.
    Sparse(at("at-cap"), RegularFileReader::DefaultMaxBytes);
    Sparse(at("past-cap"), RegularFileReader::DefaultMaxBytes + 1);
    // Nothing ever opens the other end of this pipe, so a plain open for reading would wait
    // without end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), at("zero")));
    ASSERT_TRUE(QFile::link(at("plain"), at("link-to-plain")));
    // The target is never created, so following the link finds nothing and the result is Missing,
    // as for an absent name.
    ASSERT_TRUE(QFile::link(at("gone"), at("dangling")));
    ASSERT_TRUE(QDir().mkpath(at("folder")));

    struct Case {
        const char* name;
        Problem problem;
        qint64 size;
    };
    const Case cases[] = {
        {"plain", Problem::None, 10},
        {"link-to-plain", Problem::None, 10},
        {"at-cap", Problem::None, RegularFileReader::DefaultMaxBytes},
        {"past-cap", Problem::TooLarge, 0},
        {"fifo", Problem::NotARegularFile, 0}, // opening it blocked for ever
        {"zero", Problem::NotARegularFile, 0}, // reading it never ended
        {"folder", Problem::NotARegularFile, 0},
        {"missing", Problem::Missing, 0},
        {"dangling", Problem::Missing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RegularFileReader::Result result = RegularFileReader::Read(at(c.name));
        EXPECT_EQ(result.problem, c.problem);
        // Failures expect size 0: a file past the cap is not returned cut short.
        EXPECT_EQ(result.bytes.size(), c.size);
        if (c.problem == Problem::None) {
            EXPECT_TRUE(result.message.isEmpty());
        } else {
            EXPECT_TRUE(result.message.contains(at(c.name))) << result.message.toStdString();
        }
    }
    EXPECT_EQ(RegularFileReader::Read(at("plain")).bytes, QByteArray("some bytes"));
    // A smaller cap of the caller's own.
    EXPECT_EQ(RegularFileReader::Read(at("plain"), 9).problem, Problem::TooLarge);
    // The file holds 10 bytes, so a cap of 9 refuses it and a cap of 10 lets it through; the limit
    // is inclusive.
    EXPECT_EQ(RegularFileReader::Read(at("plain"), 10).problem, Problem::None);
}
