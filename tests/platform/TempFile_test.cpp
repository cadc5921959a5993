#include "platform/system/TempFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <ctime>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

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
    void TearDown() override { qputenv("TMPDIR", oldTmp_); }

    static mode_t ModeOf(const QString& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return st.st_mode & 07777;
    }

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
        c.reset();
        EXPECT_TRUE(QFile::exists(moved)) << "a moved-from object must not delete the file";
        EXPECT_EQ(owner.FullPath(), moved);
    }
    EXPECT_FALSE(QFile::exists(deleted));
    EXPECT_FALSE(QFile::exists(moved));
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(TempFileTest, RefusesExtensionsThatAreNotPlainNames) {
    for (const char* extension : {"", ".", "../png", "a/b", "p ng", "png\n", "..", "verylongextension17"}) {
        SCOPED_TRACE(extension);
        QString error;
        EXPECT_FALSE(TempFile::Create(QString::fromLatin1(extension), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(QDir(base_.path()).isEmpty()) << "nothing is created for a refused name";
}

TEST_F(TempFileTest, ReportsATemporaryLocationWhereNothingCanBeCreated) {
    // A regular file in place of the folder defeats mkdir even for root.
    const QString notADirectory = base_.filePath(QStringLiteral("file"));
    Touch(notADirectory);
    qputenv("TMPDIR", QFile::encodeName(notADirectory));
    QString error;
    EXPECT_FALSE(TempFile::Create(QStringLiteral("png"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(TempFileTest, LeavesADirectoryThatIsNoLongerPrivate) {
    std::optional<TempFile> first = TempFile::Create(QStringLiteral("png"));
    ASSERT_TRUE(first);
    const QString opened = QFileInfo(first->FullPath()).absolutePath();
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
        EXPECT_EQ(::mkdir(QFile::encodeName(path).constData(), mode), 0);
        ::chmod(QFile::encodeName(path).constData(), mode);
        return path;
    };

    // This process's own directory, holding an old kept file.
    std::optional<TempFile> own = TempFile::Create(QStringLiteral("png"));
    ASSERT_TRUE(own);
    own->SetAutoDelete(false);
    Age(own->FullPath(), kTwoDays);
    const QString ownDir = QFileInfo(own->FullPath()).absolutePath();

    const QString mixed = makeDir(QStringLiteral("quorvel-earlier1"), 0700);
    Touch(mixed + QStringLiteral("/old.png"));
    Touch(mixed + QStringLiteral("/new.png"));
    Age(mixed + QStringLiteral("/old.png"), kTwoDays);

    const QString stale = makeDir(QStringLiteral("quorvel-earlier2"), 0700);
    Touch(stale + QStringLiteral("/old.png"));
    Age(stale + QStringLiteral("/old.png"), kTwoDays);
    Age(stale, kTwoDays);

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
    ASSERT_TRUE(QFile::link(elsewhere.path(), base.filePath(QStringLiteral("quorvel-link"))));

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
