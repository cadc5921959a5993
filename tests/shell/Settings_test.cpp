/*
 * Checks the shell's settings against real INI files in temporary folders: defaults, parsing,
 * saving, malformed input, use from two threads, and the writes at quit and after a change. The
 * table kKeys describes each setting once, and the tests on defaults, reading and malformed input
 * loop over it. The last two tests run in a child process, because one needs the process-wide
 * default object to be new and the other may give up root for good.
 */
#include "shell/Settings.h"
#include "tests/support/RecordingMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <gtest/gtest.h>
#include <iterator>
#include <latch>
#include <thread>
#include <unistd.h>

using shell::Settings;

namespace {

// Every key with its default, in declared order, and a stored text that differs from it.
struct Key {
    const char* key;
    QVariant defaultValue;
    // Chosen to differ from the default, so a getter that ignores the store or reads a wrong key
    // is noticed.
    const char* storedText;
    // What the text has to be read as: "TRUE" gives true and "0" gives false, so case and digits
    // are accepted for switches.
    QVariant storedValue;
    // Wraps the typed getter in a QVariant, so that one loop can handle numbers, switches and
    // texts. The lambdas capture nothing and therefore convert to a plain function pointer.
    QVariant (*read)(const Settings&);
};
// The rows must stay in the order of Settings::KeyNames(), which is compared with them as a list.
const Key kKeys[] = {
    {"VideoInputDeviceIndex", 0, "3", 3,
     [](const Settings& s) { return QVariant(s.VideoInputDeviceIndex()); }},
    {"Sensitivity", 20, "-5", -5, [](const Settings& s) { return QVariant(s.Sensitivity()); }},
    {"SoundEnabled", true, "false", false, [](const Settings& s) { return QVariant(s.SoundEnabled()); }},
    {"AlarmSound", "Dog", "Bell", "Bell", [](const Settings& s) { return QVariant(s.AlarmSound()); }},
    {"SnapshotEnabled", true, "0", false, [](const Settings& s) { return QVariant(s.SnapshotEnabled()); }},
    {"CustomSoundEnabled", false, "TRUE", true,
     [](const Settings& s) { return QVariant(s.CustomSoundEnabled()); }},
    {"CustomSoundFile", "", "/tmp/a.wav", "/tmp/a.wav",
     [](const Settings& s) { return QVariant(s.CustomSoundFile()); }},
    {"Volume", 100, "40", 40, [](const Settings& s) { return QVariant(s.Volume()); }},
    {"SnapshotLocation", "", "/tmp/shots", "/tmp/shots",
     [](const Settings& s) { return QVariant(s.SnapshotLocation()); }},
    {"DontShowStartupWizard", false, "true", true,
     [](const Settings& s) { return QVariant(s.DontShowStartupWizard()); }},
    {"IsFirstRun", true, "false", false, [](const Settings& s) { return QVariant(s.IsFirstRun()); }},
};

// Writes raw bytes, so that malformed content reaches the parser unchanged. The file is closed
// when the function returns, which puts the content on disk before the caller opens the path.
QString WriteStore(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath(QStringLiteral("shell.ini"));
    QFile file(path);
    // Not fatal, because the fatal ASSERT macros can only be used in functions that return void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

} // namespace

TEST(ShellSettings, EveryKeyInOrderWithItsDefaultOnAnEmptyStore) {
    QTemporaryDir dir;
    const Settings settings(dir.filePath(QStringLiteral("shell.ini")));
    QStringList expectedOrder;
    for (const Key& k : kKeys) {
        SCOPED_TRACE(k.key);
        expectedOrder.append(QString::fromLatin1(k.key));
        const QVariant value = k.read(settings);
        // The text defaults are written as C strings. Should the variant hold one as a byte array,
        // the getter is still expected to return a QString.
        const int type =
            k.defaultValue.typeId() == QMetaType::QByteArray ? QMetaType::QString : k.defaultValue.typeId();
        EXPECT_EQ(value.typeId(), type);
        EXPECT_EQ(value.toString(), k.defaultValue.toString());
    }
    EXPECT_EQ(Settings::KeyNames(), expectedOrder);
    EXPECT_FALSE(QFile::exists(settings.StorePath())) << "reading creates no store";
}

TEST(ShellSettings, EachPropertyReadsTheKeyOfItsName) {
    QTemporaryDir dir;
    QByteArray content = "[General]\n";
    // Adds one line per key, for example "Sensitivity=-5".
    for (const Key& k : kKeys)
        content += QByteArray(k.key) + '=' + k.storedText + '\n';
    const Settings settings(WriteStore(dir, content));
    for (const Key& k : kKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(k.read(settings).toString(), k.storedValue.toString());
    }
}

TEST(ShellSettings, SavedValuesComeBackInTheNextSession) {
    QTemporaryDir dir;
    // The folder "sub" does not exist yet, so Save() has to create it.
    const QString path = dir.filePath(QStringLiteral("sub/shell.ini"));
    {
        Settings settings(path);
        settings.SetVideoInputDeviceIndex(-1);
        settings.SetDontShowStartupWizard(true);
        // Awkward texts for an INI file: QSettings takes an unquoted comma as a list separator and
        // a leading "@" as the mark of an encoded value. Both texts must come back letter for
        // letter.
        settings.SetAlarmSound(QStringLiteral("Bell, loud"));
        settings.SetSnapshotLocation(QStringLiteral("@Variant(/home/u)"));
        settings.SetVolume(2147483647);
        const platform::Status saved = settings.Save();
        ASSERT_TRUE(saved.ok()) << qPrintable(saved.message());
    }
    // The first object is gone by now, so these values can only come from the file.
    const Settings again(path);
    EXPECT_EQ(again.VideoInputDeviceIndex(), -1) << "a negative index is kept, not corrected";
    EXPECT_TRUE(again.DontShowStartupWizard());
    EXPECT_EQ(again.AlarmSound(), QStringLiteral("Bell, loud"));
    EXPECT_EQ(again.SnapshotLocation(), QStringLiteral("@Variant(/home/u)"));
    EXPECT_EQ(again.Volume(), 2147483647);
    EXPECT_EQ(again.Sensitivity(), 20);
    EXPECT_TRUE(again.IsFirstRun());
}

TEST(ShellSettings, SaveKeepsKeysItNeverTouched) {
    QTemporaryDir dir;
    const QString path = WriteStore(dir, "[General]\nVolume=7\nFutureKey=kept\n");
    {
        Settings settings(path);
        settings.SetDontShowStartupWizard(true);
        ASSERT_TRUE(settings.Save().ok());
    }
    // Read with plain QSettings, since Settings offers no getter for FutureKey. Saving one changed
    // key must leave the others in the file as they were.
    const QSettings store(path, QSettings::IniFormat);
    EXPECT_EQ(store.value(QStringLiteral("Volume")).toString(), QStringLiteral("7"));
    EXPECT_EQ(store.value(QStringLiteral("FutureKey")).toString(), QStringLiteral("kept"));
    EXPECT_EQ(store.value(QStringLiteral("DontShowStartupWizard")).toString(), QStringLiteral("true"));
}

TEST(ShellSettings, GarbageInTheStoreKeepsTheDefaults) {
    // A value that cannot be read in full as its type counts as absent: 99999999999 exceeds an
    // int, "0x10" and "1e2" are not plain decimal numbers, "truee" is no switch, and "Cat, Dog" is
    // a list to QSettings. The second case adds its zero byte separately, because a C string would
    // end there.
    const QByteArray cases[] = {
        "[General]\nVideoInputDeviceIndex=two\nSensitivity=99999999999\nSoundEnabled=yes\nVolume=\n"
        "DontShowStartupWizard=@Variant(\\0\\0\\0\\x7f)\nAlarmSound=Cat, Dog\nIsFirstRun=1 0\n",
        QByteArray(1, '\0') + "\xff\xfe[[[=\n\x01=\x02\nVolume",
        "VideoInputDeviceIndex=0x10\nVolume=1e2\nSensitivity= "
        "\nSoundEnabled=falsey\nDontShowStartupWizard=truee\n",
    };
    for (const QByteArray& content : cases) {
        SCOPED_TRACE(content.toStdString());
        QTemporaryDir dir;
        const Settings settings(WriteStore(dir, content));
        for (const Key& k : kKeys) {
            SCOPED_TRACE(k.key);
            EXPECT_EQ(k.read(settings).toString(), k.defaultValue.toString());
        }
    }
}

TEST(ShellSettings, TwoThreadsReadAndWriteWithoutLoss) {
    QTemporaryDir dir;
    Settings settings(dir.filePath(QStringLiteral("shell.ini")));
    constexpr int kRounds = 20000;
    // Each thread counts its own key up through the shared object while the other does the same.
    auto countUp = [&settings](auto get, auto set) {
        for (int i = 0; i < kRounds; ++i)
            (settings.*set)((settings.*get)() + 1);
    };
    std::thread first(countUp, &Settings::VideoInputDeviceIndex, &Settings::SetVideoInputDeviceIndex);
    std::thread second(countUp, &Settings::Volume, &Settings::SetVolume);
    bool saves = true;
    for (int i = 0; i < 20; ++i)
        saves = settings.Save().ok() && saves;
    first.join();
    second.join();
    EXPECT_TRUE(saves);
    EXPECT_EQ(settings.VideoInputDeviceIndex(), kRounds);
    // Volume starts at its default of 100, so 20000 steps lead to 20100.
    EXPECT_EQ(settings.Volume(), 100 + kRounds);
    // The saves made during the counting may have caught any intermediate value; this one stores
    // the final ones for the check that follows.
    ASSERT_TRUE(settings.Save().ok());
    const Settings again(settings.StorePath());
    EXPECT_EQ(again.VideoInputDeviceIndex(), kRounds);
    EXPECT_EQ(again.Volume(), 100 + kRounds);
}

TEST(ShellSettings, TextReadWhileAnotherThreadReplacesItIsAlwaysWhole) {
    QTemporaryDir dir;
    Settings settings(dir.filePath(QStringLiteral("shell.ini")));
    constexpr int kRounds = 100000;
    // Repeats the number eight times so that a mixture can be recognised: 12 becomes
    // "1212121212121212".
    auto text = [](int n) { return QString::number(n).repeated(8); };
    std::thread writer([&] {
        for (int i = 0; i < kRounds; ++i)
            settings.SetAlarmSound(text(i));
    });
    int torn = 0;
    for (int i = 0; i < kRounds; ++i) {
        const QString read = settings.AlarmSound();
        bool ok = false;
        // One eighth of the text is the number, here 16 / 8 = 2 characters, "12". Building the
        // whole text again from it must give what was read; a text put together from two writes
        // does not pass.
        const int n = read.left(read.size() / 8).toInt(&ok);
        // "Dog" is the default and may be read until the writer's first value arrives.
        torn += read != QLatin1String("Dog") && (!ok || read != text(n));
    }
    writer.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(settings.AlarmSound(), text(kRounds - 1));
}

TEST(ShellSettings, DefaultIsSavedWhenTheApplicationQuits) {
    // Default() is made once per process, over the user's store: check it in a fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child points XDG_CONFIG_HOME at a temporary folder before it first calls Default(). Its
    // exit code tells the result: 0 when the quit stored the value, 1 for a wrong path or an early
    // write, 2 when the value is missing after the quit.
    EXPECT_EXIT(
        {
            QTemporaryDir home;
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
            const QString path = home.filePath(QStringLiteral("quorvel/shell.ini"));
            const auto stored = [&] {
                // Opens the store anew on each call. As long as the key has not been written, the
                // value is invalid.
                return QSettings(path, QSettings::IniFormat).value(QStringLiteral("VideoInputDeviceIndex"));
            };
            Settings::SaveOnShutdown(*QCoreApplication::instance());
            // A value that nothing writes at once: only the quit can bring it to the store.
            Settings::Default().SetVideoInputDeviceIndex(4);
            if (Settings::Default().StorePath() != path || stored().isValid()) {
                std::fprintf(stderr, "not the user's store, or written before the quit\n");
                // Leaves at once without running destructors.
                std::_Exit(1);
            }
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
            QCoreApplication::exec(); // emits aboutToQuit as it ends
            std::_Exit(stored().toString() == QLatin1String("4") ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

// A store in a folder the user may not write to: the first failed write of a change is told once,
// naming the file and the system's reason; later changes add nothing until a write works again.
TEST(ShellSettings, AReadOnlyStoreIsToldOnceThroughTheMessages) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Three changes in the read-only folder must give one message. A change that can be written
    // ends that silence, so the next refused one brings the second message. Root is given up in
    // the order groups, group id, user id, because after the user id has changed the process may
    // no longer alter its groups.
    EXPECT_EXIT(
        {
            // Permissions bind only a user who is not root.
            if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                                     ::setresuid(65534, 65534, 65534) != 0)) {
                std::fprintf(stderr, "cannot become uid 65534\n");
                // A code of its own, so a failure to change the user is not mistaken for a failed
                // check.
                std::_Exit(3);
            }
            QTemporaryDir dir;
            const QString folder = dir.filePath(QStringLiteral("config"));
            QDir().mkpath(folder);
            const auto writable = [&](bool on) {
                // Sets the owner's rights as a whole. Without the write right the folder can still
                // be entered and read, but no file can be created in it. It is made writable again
                // at the end, so that the temporary folder can be removed.
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                  (on ? QFile::WriteOwner : QFile::Permissions()));
            };
            writable(false);
            testing_support::RecordingMessages messages;
            Settings settings(folder + QStringLiteral("/shell.ini"));
            settings.ReportWriteFailuresTo(messages);
            const auto change = [&](bool value) {
                settings.SetDontShowStartupWizard(value);
                // Gives a write or message waiting in the event queue its turn before the next
                // change is made.
                QCoreApplication::processEvents();
            };
            change(true);
            change(false);
            change(true);
            const QStringList first = messages.errors;
            writable(true);
            change(false);
            const bool written = !Settings(settings.StorePath()).DontShowStartupWizard();
            writable(false);
            change(true);
            std::fprintf(stderr, "%s\n", qPrintable(messages.errors.join(QLatin1Char('|'))));
            const bool ok = first.size() == 1 && first[0].contains(settings.StorePath()) &&
                            first[0].contains(QString::fromLocal8Bit(std::strerror(EACCES))) && written &&
                            messages.errors.size() == 2;
            writable(true);
            dir.remove();
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
