/*
 * Exercises TempFile on a real file system: the fixture points TMPDIR at a fresh folder, and the
 * tests then check place, mode, owner and lifetime of what Create makes. Create reuses one private
 * directory as long as it is still there and still private, so the order of calls within a test
 * matters. ImageHelper::Save is given the TempFile itself, and its images must stay in the
 * directory the file was made in, even when another folder takes over that name. CleanUpOld is run
 * against directories that each differ in one respect from what it may remove.
 */
#include "platform/drawing/ImageHelper.h"
#include "platform/system/TempFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

using platform::drawing::ImageFormat;
using platform::drawing::ImageHelper;
using platform::system::TempFile;

namespace {

// Points the temporary location at a fresh folder for one test.
class TempFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base_.isValid());
        oldTmp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(base_.path()));
    }
    // gtest calls TearDown after a failed assertion too, so a failing test does not pass its
    // folder on to the next one.
    void TearDown() override { qputenv("TMPDIR", oldTmp_); }

    // lstat looks at the entry itself, so a link put in place of a file or folder is not mistaken
    // for its target. The mask 07777 keeps the sticky and set-id bits, which makes the comparisons
    // with 0600 and 0700 exact.
    static mode_t ModeOf(const QString& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return st.st_mode & 07777;
    }

    // Sets access and modification time back by the given seconds. The change time cannot be set
    // this way and becomes the present, so a file counts as old just for code that goes by the
    // other two.
    static void Age(const QString& path, int seconds) {
        struct utimbuf times {};
        times.actime = times.modtime = std::time(nullptr) - seconds;
        ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0) << path.toStdString();
    }

    static void Touch(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir base_;
    QByteArray oldTmp_;
};

} // namespace

TEST_F(TempFileTest, CreatesEmptyPrivateFilesInOnePrivateDirectory) {
    std::optional<TempFile> first = TempFile::Create(QStringLiteral("png"));
    // An extension may be given with or without its dot; both files must end in a single ".png".
    std::optional<TempFile> second = TempFile::Create(QStringLiteral(".png"));
    ASSERT_TRUE(first && second);

    const QFileInfo a(first->FullPath());
    const QFileInfo b(second->FullPath());
    EXPECT_TRUE(a.isFile());
    EXPECT_EQ(a.size(), 0);
    EXPECT_EQ(a.suffix(), QStringLiteral("png"));
    EXPECT_EQ(b.suffix(), QStringLiteral("png"));
    EXPECT_NE(a.fileName(), b.fileName());
    EXPECT_EQ(a.absolutePath(), b.absolutePath()) << "the private directory is reused";
    EXPECT_EQ(QFileInfo(a.absolutePath()).absolutePath(), QFileInfo(base_.path()).absoluteFilePath());
    EXPECT_EQ(ModeOf(a.absolutePath()), mode_t(0700));
    EXPECT_EQ(ModeOf(a.absoluteFilePath()), mode_t(0600));
    EXPECT_TRUE(first->AutoDelete());
}

TEST_F(TempFileTest, AutoDeleteDecidesWhetherTheFileOutlivesTheObject) {
    QString deleted;
    QString kept;
    QString moved;
    {
        std::optional<TempFile> a = TempFile::Create(QStringLiteral("jpg"));
        std::optional<TempFile> b = TempFile::Create(QStringLiteral("jpg"));
        ASSERT_TRUE(a && b);
        deleted = a->FullPath();
        kept = b->FullPath();
        b->SetAutoDelete(false);

        std::optional<TempFile> c = TempFile::Create(QStringLiteral("jpg"));
        ASSERT_TRUE(c);
        moved = c->FullPath();
        TempFile owner = std::move(*c);
        // After the move, owner alone answers for the file. Destroying c must leave it in place,
        // and it goes when owner is destroyed at the end of the block.
        c.reset();
        EXPECT_TRUE(QFile::exists(moved)) << "a moved-from object must not delete the file";
        EXPECT_EQ(owner.FullPath(), moved);
    }
    EXPECT_FALSE(QFile::exists(deleted));
    EXPECT_FALSE(QFile::exists(moved));
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(TempFileTest, RefusesExtensionsThatAreNotPlainNames) {
    // The entries cover an empty name, a lone dot, path parts, a space, a line end and a name of
    // 19 characters. "png\n" deserves its own entry because $ in a regular expression also matches
    // before a final line end, so a pattern that relies on it would let this one through.
    for (const char* extension : {"", ".", "../png", "a/b", "p ng", "png\n", "..", "verylongextension17"}) {
        SCOPED_TRACE(extension);
        QString error;
        EXPECT_FALSE(TempFile::Create(QString::fromLatin1(extension), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(QDir(base_.path()).isEmpty()) << "nothing is created for a refused name";
}

TEST_F(TempFileTest, MakesItsFolderOnlyWhereNobodyElseCanRenameIt) {
    const QString runtime = base_.filePath(QStringLiteral("runtime"));
    const QString open = base_.filePath(QStringLiteral("open"));
    const QString sticky = base_.filePath(QStringLiteral("sticky"));
    const QString file = base_.filePath(QStringLiteral("file"));
    for (const QString& dir : {runtime, open, sticky})
        ASSERT_TRUE(QDir().mkpath(dir));
    // The modes are set with chmod because those given at creation are cut by the umask. In a
    // folder with the sticky bit (01777) others may add entries but not rename ours; with 0777
    // alone they may, and could put something else in place of the private directory.
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(sticky).constData(), 01777), 0);
    Touch(file);
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    struct Case {
        const char* name;
        QString tmpdir;
        QString runtime; // empty: unset
        QString parent;  // empty: refused
    };
    const Case cases[] = {
        {"a missing folder falls back to /tmp", base_.filePath(QStringLiteral("missing")), runtime,
         QStringLiteral("/tmp")},
        {"so does a file", file, runtime, QStringLiteral("/tmp")},
        {"a sticky shared folder is used", sticky, runtime, sticky},
        {"one others may rename in gives way to the runtime folder", open, runtime, runtime},
        {"and without a runtime folder nothing is made", open, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qputenv("TMPDIR", QFile::encodeName(c.tmpdir));
        if (c.runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(c.runtime));
        QString error;
        std::optional<TempFile> made = TempFile::Create(QStringLiteral("png"), &error);
        if (c.parent.isEmpty()) {
            EXPECT_FALSE(made);
            // The refusal has to name the folder that was asked for, so that the user knows which
            // setting to change.
            EXPECT_TRUE(error.contains(c.tmpdir)) << error.toStdString();
        } else {
            ASSERT_TRUE(made) << error.toStdString();
            const QString directory = QFileInfo(made->FullPath()).absolutePath();
            EXPECT_EQ(QFileInfo(directory).absolutePath(), c.parent);
            EXPECT_EQ(ModeOf(directory), mode_t(0700));
            // A directory made in /tmp lies outside base_ and is not removed with it. The file has
            // to go first, as rmdir takes only an empty folder.
            made.reset();
            if (c.parent == QLatin1String("/tmp"))
                QDir().rmdir(directory);
        }
        EXPECT_TRUE(QDir(open).isEmpty());
    }
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

TEST_F(TempFileTest, WritesWhereTheFileWasMadeEvenWhenItsFolderIsSwapped) {
    std::optional<TempFile> file = TempFile::Create(QStringLiteral("png"));
    ASSERT_TRUE(file);
    const QString directory = QFileInfo(file->FullPath()).absolutePath();
    const QString moved = base_.filePath(QStringLiteral("moved"));
    const QString elsewhere = base_.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // From here on the file lies in moved, while its old path leads through the link into
    // elsewhere.
    ASSERT_EQ(::rename(QFile::encodeName(directory).constData(), QFile::encodeName(moved).constData()), 0);
    ASSERT_TRUE(QFile::link(elsewhere, directory));

    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(qRgb(200, 10, 10));
    // A save that opened FullPath again would end up in elsewhere, so success alone proves
    // nothing; the checks below look at both folders.
    const platform::Status saved = ImageHelper::Save(image, *file, ImageFormat::Png);
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    EXPECT_TRUE(QDir(elsewhere).isEmpty()) << "nothing reached the folder the link leads to";
    const QString real = moved + QLatin1Char('/') + QFileInfo(file->FullPath()).fileName();
    // PNG is lossless, so the colour can be compared exactly.
    EXPECT_EQ(QImage(real).pixel(3, 3), qRgb(200, 10, 10));
    EXPECT_EQ(ModeOf(real), mode_t(0600));
    file.reset();
    EXPECT_FALSE(QFile::exists(real)) << "removed where it was made";
}

// Another local user keeps swapping our private folders in a shared folder without the sticky
// bit for links to their own folder; none of our images may reach it.
TEST_F(TempFileTest, AnotherUserRacingTheSharedFolderReceivesNothing) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a second user needs root to switch to; run as root to include this case";
    constexpr uid_t kOther = 65534;
    // QTemporaryDir makes its folder accessible to its owner alone. 0711 lets the other user pass
    // through to shared without listing what lies beside it.
    ASSERT_EQ(::chmod(QFile::encodeName(base_.path()).constData(), 0711), 0);
    const QString shared = base_.filePath(QStringLiteral("shared"));
    const QString runtime = base_.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(runtime));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    const QByteArray sharedPath = QFile::encodeName(shared);
    const QByteArray theirs = QFile::encodeName(shared + QStringLiteral("/theirs"));

    // The child reports through this pipe: one byte once it is in place, or two bytes, the failed
    // step and errno. The length of the read therefore tells success from failure.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        // Only system calls from here: the child must never return into the test.
        const auto fail = [&](char step) {
            const char report[2] = {step, char(errno)};
            [[maybe_unused]] const auto told = ::write(ready[1], report, 2);
            ::_exit(1);
        };
        // The order is fixed: supplementary groups, then group, then user. Once setuid has given
        // up root, the first two calls are no longer permitted.
        if (::setgroups(0, nullptr) != 0)
            fail('g');
        if (::setgid(kOther) != 0 || ::setuid(kOther) != 0)
            fail('u');
        // Made after the change of user, so the folder belongs to the other user. The chmod then
        // undoes what the umask took away.
        if (::mkdir(theirs.constData(), 0777) != 0)
            fail('m');
        ::chmod(theirs.constData(), 0777);
        if (::write(ready[1], "r", 1) != 1)
            ::_exit(4);
        ::close(ready[1]);
        for (unsigned n = 0;; ++n) {
            DIR* dir = ::opendir(sharedPath.constData());
            if (!dir)
                ::_exit(2);
            while (dirent* entry = ::readdir(dir)) {
                // The prefix picks our private directories and passes over "theirs" and the
                // "stolen-" names. Links left by an earlier pass carry the prefix as well and are
                // moved away again.
                if (std::strncmp(entry->d_name, "quorvel-", 8) != 0)
                    continue;
                const std::string from = sharedPath.toStdString() + "/" + entry->d_name;
                // n grows here as well as on each pass, so a target name is not used twice and a
                // rename does not hit an earlier one.
                const std::string to = sharedPath.toStdString() + "/stolen-" + std::to_string(n++);
                // Without the sticky bit, write permission on shared is enough to rename an entry
                // that belongs to somebody else. The link then takes over the name just freed, for
                // whoever opens the old path next.
                if (::rename(from.c_str(), to.c_str()) == 0) [[maybe_unused]]
                    const int linked = ::symlink(theirs.constData(), from.c_str());
            }
            ::closedir(dir);
        }
    }
    // Ended on every way out of the test, a failed assertion included.
    struct Reaper {
        pid_t pid;
        int* status;
        ~Reaper() {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, status, 0);
        }
    };
    // Declared before reaper, whose destructor writes to it.
    int childStatus = 0;
    // The optional lets reset() end the child before the results are looked at; on an early return
    // its destructor does the same.
    std::optional<Reaper> reaper(std::in_place, child, &childStatus);
    ::close(ready[1]);
    // The race starts once the other user is in place.
    pollfd wait{ready[0], POLLIN, 0};
    // This process has closed its own write end, so a child that dies without a word ends the wait
    // as well: read then returns 0 and the next assertion fails.
    ASSERT_EQ(::poll(&wait, 1, 30000), 1);
    char detail[2] = {};
    ASSERT_EQ(::read(ready[0], detail, 2), 1)
        << "the other user could not start: step " << detail[0] << ", " << std::strerror(detail[1]);
    ::close(ready[0]);
    qputenv("TMPDIR", sharedPath);
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    // Others may rename entries in shared, so Create is expected to turn to this folder, which is
    // private.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    QStringList written;
    for (int i = 0; i < 3000; ++i) {
        QString error;
        std::optional<TempFile> file = TempFile::Create(QStringLiteral("png"), &error);
        ASSERT_TRUE(file) << error.toStdString();
        // The files have to outlive their objects, as owner and mode are checked after the race.
        file->SetAutoDelete(false);
        if (ImageHelper::Save(image, *file, ImageFormat::Png).ok())
            written << file->FullPath();
    }
    EXPECT_EQ(written.size(), 3000) << "every save succeeds";
    // The other user is stopped first, so nothing moves while the folders are examined.
    reaper.reset();
    qputenv("XDG_RUNTIME_DIR", oldRuntime);

    QDir their(shared + QStringLiteral("/theirs"));
    EXPECT_TRUE(their.exists()) << "the other user ran";
    EXPECT_EQ(their.entryList(QDir::Files | QDir::Hidden).size(), 0) << "images reached the other user";
    for (const QString& path : written) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        EXPECT_EQ(st.st_uid, ::getuid());
        EXPECT_EQ(st.st_mode & 07777, mode_t(0600)) << path.toStdString();
    }
}

TEST_F(TempFileTest, LeavesADirectoryThatIsNoLongerPrivate) {
    std::optional<TempFile> first = TempFile::Create(QStringLiteral("png"));
    ASSERT_TRUE(first);
    const QString opened = QFileInfo(first->FullPath()).absolutePath();
    // Opens the directory to others behind TempFile's back. The next Create has to look at the
    // mode again and not rely on having made the directory itself.
    ASSERT_EQ(::chmod(QFile::encodeName(opened).constData(), 0755), 0);

    std::optional<TempFile> second = TempFile::Create(QStringLiteral("png"));
    ASSERT_TRUE(second);
    const QString fresh = QFileInfo(second->FullPath()).absolutePath();
    EXPECT_NE(fresh, opened);
    EXPECT_EQ(ModeOf(fresh), mode_t(0700));
}

TEST_F(TempFileTest, RecreatesAPrivateDirectoryThatWasRemoved) {
    std::optional<TempFile> first = TempFile::Create(QStringLiteral("png"));
    ASSERT_TRUE(first);
    const QString directory = QFileInfo(first->FullPath()).absolutePath();
    first.reset();
    // The next Create would reuse this directory, so it has to notice that it is gone and make one
    // again.
    ASSERT_TRUE(QDir(directory).removeRecursively());

    std::optional<TempFile> second = TempFile::Create(QStringLiteral("png"));
    ASSERT_TRUE(second);
    EXPECT_TRUE(QFileInfo(second->FullPath()).isFile());
}

TEST_F(TempFileTest, CleanUpOldRemovesOnlyOldFilesOfEarlierPrivateDirectories) {
    constexpr int kTwoDays = 2 * 24 * 3600;
    const QDir base(base_.path());
    auto makeDir = [&](const QString& name, mode_t mode) {
        const QString path = base.filePath(name);
        // mkdir applies the umask to the mode, so the chmod after it sets the exact bits that the
        // cases depend on.
        EXPECT_EQ(::mkdir(QFile::encodeName(path).constData(), mode), 0);
        ::chmod(QFile::encodeName(path).constData(), mode);
        return path;
    };

    // This process's own directory, holding an old kept file.
    std::optional<TempFile> own = TempFile::Create(QStringLiteral("png"));
    ASSERT_TRUE(own);
    own->SetAutoDelete(false);
    // Old enough to be removed, so just the fact that the directory is in use by this process
    // protects the file.
    Age(own->FullPath(), kTwoDays);
    const QString ownDir = QFileInfo(own->FullPath()).absolutePath();

    const QString mixed = makeDir(QStringLiteral("quorvel-earlier1"), 0700);
    Touch(mixed + QStringLiteral("/old.png"));
    Touch(mixed + QStringLiteral("/new.png"));
    // Just the file is aged. The folder itself was changed a moment ago, so it must stay even
    // though one of its files goes.
    Age(mixed + QStringLiteral("/old.png"), kTwoDays);

    const QString stale = makeDir(QStringLiteral("quorvel-earlier2"), 0700);
    Touch(stale + QStringLiteral("/old.png"));
    Age(stale + QStringLiteral("/old.png"), kTwoDays);
    // Has to come after the file is made, since adding an entry sets the folder's modification
    // time to now. Deleting old.png does the same, so CleanUpOld has to judge the folder by the
    // time it had before that.
    Age(stale, kTwoDays);

    // Right prefix but open to others, so its old file is left alone; the next one is private but
    // has another prefix.
    const QString open = makeDir(QStringLiteral("quorvel-open"), 0755);
    Touch(open + QStringLiteral("/old.png"));
    Age(open + QStringLiteral("/old.png"), kTwoDays);

    const QString foreign = makeDir(QStringLiteral("other-program"), 0700);
    Touch(foreign + QStringLiteral("/old.png"));
    Age(foreign + QStringLiteral("/old.png"), kTwoDays);

    QTemporaryDir elsewhere;
    Touch(elsewhere.filePath(QStringLiteral("old.png")));
    Age(elsewhere.filePath(QStringLiteral("old.png")), kTwoDays);
    ::chmod(QFile::encodeName(elsewhere.path()).constData(), 0700);
    // The target is private and holds an old file, and the link has the prefix, so being a link is
    // all that rules it out.
    ASSERT_TRUE(QFile::link(elsewhere.path(), base.filePath(QStringLiteral("quorvel-link"))));

    // The two are old.png in quorvel-earlier1 and old.png in quorvel-earlier2. The removed folder
    // itself is not counted.
    EXPECT_EQ(TempFile::CleanUpOld(), 2);

    EXPECT_FALSE(QFile::exists(mixed + QStringLiteral("/old.png")));
    EXPECT_TRUE(QFile::exists(mixed + QStringLiteral("/new.png")));
    EXPECT_TRUE(QDir(mixed).exists()) << "a directory in recent use stays";
    EXPECT_FALSE(QDir(stale).exists()) << "an old directory left empty goes";
    EXPECT_TRUE(QFile::exists(open + QStringLiteral("/old.png")));
    EXPECT_TRUE(QFile::exists(foreign + QStringLiteral("/old.png")));
    EXPECT_TRUE(QFile::exists(elsewhere.filePath(QStringLiteral("old.png")))) << "links are not followed";
    EXPECT_TRUE(QFile::exists(own->FullPath())) << "the running process's own files stay";
    EXPECT_TRUE(QDir(ownDir).exists());
}
