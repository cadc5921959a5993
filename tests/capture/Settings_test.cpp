/*
 * Checks how capture::Settings takes its values from an ini file and which defaults stand in when
 * a value cannot be had. The tests work in temporary directories, where WriteIni puts the store
 * before the object under test is built. Setters are shown to change the object while the file
 * keeps its bytes. The last test covers the shared instance, which finds its store through the
 * environment and therefore runs in a child process.
 */
#include "capture/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <future>
#include <gtest/gtest.h>

using capture::Settings;

namespace {

// Parent folders are made first, because a name such as quorvel/capture.ini lies in a folder that
// a new temporary directory lacks. The QFile closes and flushes on return, so the path can be read
// at once.
QString WriteIni(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

} // namespace

TEST(CaptureSettings, DefaultsWithoutAStore) {
    QTemporaryDir dir;
    const Settings settings(dir.filePath(QStringLiteral("absent.ini")));
    EXPECT_TRUE(settings.AutoExitAfterAction());
    EXPECT_TRUE(settings.OpenFolderAfterSave());
    EXPECT_TRUE(settings.PlaySound());
    EXPECT_EQ(settings.BackupFolder(), QString());
    EXPECT_EQ(settings.AutoBackup(), QString());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("absent.ini")))) << "reading creates no store";
}

TEST(CaptureSettings, ReadsTheStoreByPropertyName) {
    QTemporaryDir dir;
    const Settings settings(
        WriteIni(dir, QStringLiteral("capture.ini"),
                 "[General]\nAutoExitAfterAction=false\nOpenFolderAfterSave=0\nPlaySound=False\n"
                 "BackupFolder=/home/u/clips\nAutoBackup=daily\n"));
    // The flags default to true, so false, 0 and False must each have been understood for these
    // checks to pass.
    EXPECT_FALSE(settings.AutoExitAfterAction());
    EXPECT_FALSE(settings.OpenFolderAfterSave());
    EXPECT_FALSE(settings.PlaySound());
    EXPECT_EQ(settings.BackupFolder(), QStringLiteral("/home/u/clips"));
    EXPECT_EQ(settings.AutoBackup(), QStringLiteral("daily"));
}

TEST(CaptureSettings, UnreadableValuesKeepTheirDefaults) {
    QTemporaryDir dir;
    // Three kinds of damage: a word that is no boolean, an empty value, and a last key with
    // neither an equals sign nor a line end.
    const Settings settings(
        WriteIni(dir, QStringLiteral("capture.ini"),
                 "[General]\nAutoExitAfterAction=nope\nPlaySound=\n\x01\x02garbage\nOpenFolderAfterSave"));
    EXPECT_TRUE(settings.AutoExitAfterAction());
    EXPECT_TRUE(settings.OpenFolderAfterSave());
    EXPECT_TRUE(settings.PlaySound());
}

TEST(CaptureSettings, ChangesAtRunTimeStayInMemory) {
    QTemporaryDir dir;
    const QByteArray content = "[General]\nPlaySound=true\n";
    const QString path = WriteIni(dir, QStringLiteral("capture.ini"), content);
    {
        // The inner scope destroys the object before the file is read back, so a write put off
        // until destruction would be caught too.
        Settings settings(path);
        settings.SetAutoExitAfterAction(false);
        settings.SetOpenFolderAfterSave(false);
        settings.SetPlaySound(false);
        EXPECT_FALSE(settings.AutoExitAfterAction());
        EXPECT_FALSE(settings.OpenFolderAfterSave());
        EXPECT_FALSE(settings.PlaySound());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
}

TEST(CaptureSettings, DefaultIsOneInstanceOverTheUsersStore) {
    // The instance is made once per process; other tests of this program may have made it
    // already, so the check runs in a fresh process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The variable is set before either thread calls Default(), so whichever comes first finds the
    // temporary store. PlaySound being false proves that the file was read, and
    // AutoExitAfterAction being true that an absent key keeps its default.
    EXPECT_EXIT(
        {
            QTemporaryDir home;
            WriteIni(home, QStringLiteral("quorvel/capture.ini"), "[General]\nPlaySound=false\n");
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
            auto other = std::async(std::launch::async, [] { return &Settings::Default(); });
            Settings& settings = Settings::Default();
            const bool ok = other.get() == &settings && !settings.PlaySound() && settings.AutoExitAfterAction();
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
