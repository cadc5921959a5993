/*
 * Exercises an INI-backed settings store through a small subclass with one integer setting. Tests
 * prepare a path in a temporary folder (absent, damaged, blocked or holding foreign keys), then
 * read, change and save through one object. Where the file content matters, a fresh object on the
 * same path reads it back, so the check does not rest on values held in memory.
 */
#include "platform/system/ApplicationSettingsBaseCommon.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

using platform::system::ApplicationSettingsBaseCommon;

namespace {

// The default of 3 differs from each value the tests write, so reading 3 means nothing was taken
// from a file.
constexpr platform::system::IntSetting kCount{"Count", 3};

class OneSetting : public ApplicationSettingsBaseCommon {
public:
    explicit OneSetting(QString path) : ApplicationSettingsBaseCommon(std::move(path)) {}
    qint32 Count() const { return Value(kCount); }
    void SetCount(qint32 value) { SetValue(kCount, value); }
};

} // namespace

TEST(ApplicationSettingsBaseCommon, UserStoreIsOneFilePerDeliverableUnderTheConfigFolder) {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/cfg-home");
    EXPECT_EQ(ApplicationSettingsBaseCommon::UserStorePath(QStringLiteral("shell")),
              QStringLiteral("/tmp/cfg-home/quorvel/shell.ini"));
    qputenv("XDG_CONFIG_HOME", saved);
}

// A store that is not a sane regular file is never handed to the INI reader (a FIFO would block
// it, a huge file be read whole) and cannot be saved over.
TEST(ApplicationSettingsBaseCommon, StoreThatIsNoSaneFileKeepsDefaultsAndRefusesSave) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
    };
    // Each maker puts something unusable at the path before the settings object is built on it.
    const Case cases[] = {
        {"folder", [](const QString& p) { QDir().mkpath(p); }},
        {"fifo", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
        {"oversized",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // A valid entry at the start of the file: if the size limit were ignored, Count()
             // would give 9 instead of the default 3.
             f.write("Count=9\n");
             // One byte over the limit, the smallest size that must be refused.
             ASSERT_TRUE(f.resize(ApplicationSettingsBaseCommon::kMaxStoreSize + 1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        c.make(path);
        OneSetting settings(path);
        EXPECT_EQ(settings.Count(), 3);
        settings.SetCount(4);
        const platform::Status saved = settings.Save();
        EXPECT_FALSE(saved.ok());
        EXPECT_TRUE(saved.message().contains(path)) << qPrintable(saved.message());
    }
}

TEST(ApplicationSettingsBaseCommon, StoreInAPlaceThatCannotBeMadeFailsToSave) {
    QTemporaryDir dir;
    // A regular file stands where the store path needs a folder, so "file/quorvel" cannot be
    // created beneath it.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    OneSetting settings(dir.filePath(QStringLiteral("file/quorvel/x.ini")));
    settings.SetCount(5);
    const platform::Status saved = settings.Save();
    EXPECT_FALSE(saved.ok());
    EXPECT_FALSE(saved.message().isEmpty());
    EXPECT_EQ(settings.Count(), 5) << "the value stays in memory";
}

TEST(ApplicationSettingsBaseCommon, SavingUntouchedSettingsWritesNothingNew) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    const QByteArray other = "[General]\nOther=1\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(other);
    }
    OneSetting settings(path);
    ASSERT_TRUE(settings.Save().ok());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), other) << "no default of its own is written, the key never seen is kept";
    }
    // The file holds only Other=1, so Count falls back to its default.
    EXPECT_EQ(OneSetting(path).Count(), 3);
    // Only a value that was set gets written; the negative number also checks that the sign
    // survives the round trip.
    settings.SetCount(-8);
    ASSERT_TRUE(settings.Save().ok());
    EXPECT_EQ(OneSetting(path).Count(), -8);
}

// The reader's complaint about a damaged store is no verdict on the write that replaces it.
TEST(ApplicationSettingsBaseCommon, ADamagedStoreThatIsRewrittenReportsSuccess) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    {
        QByteArray noise(1 << 20, '\0');
        // A fixed seed gives the same 1 MiB of noise (1 << 20 bytes) in each run, so a failure can
        // be repeated.
        std::mt19937 random(22);
        for (char& byte : noise)
            byte = char(random());
        // The enclosing block closes the file, which flushes it before the settings object opens
        // the same path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(noise);
    }
    OneSetting settings(path);
    settings.SetCount(9);
    const platform::Status saved = settings.Save();
    EXPECT_TRUE(saved.ok()) << qPrintable(saved.message());
    EXPECT_EQ(OneSetting(path).Count(), 9);
}
