/*
 * Lets MailService send files while RecordingPrograms takes the place of xdg-email, then compares
 * the recorded command line with the expected one. SendMail's result is checked before the
 * recorded arguments are read, so a refused send is reported as such. The failure cases expect
 * false both when no tool is added and when the tool runs without success.
 */
#include "platform/system/MailService.h"

#include "tests/support/RecordingPrograms.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::system::MailService;
using testing_support::RecordingPrograms;

namespace {

// The QFile closes as the function returns, so the content is on disk before SendMail gets the
// path.
QString MakeFile(const QTemporaryDir& dir, const QString& name) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("image");
    return file.fileName();
}

} // namespace

TEST(MailService, HandsEachAttachmentAsOneArgument) {
    RecordingPrograms programs;
    programs.Add(QStringLiteral("xdg-email"));
    QTemporaryDir dir;
    // Spaces and quotes would be split or stripped if the command passed through a shell; a
    // leading dash could be taken for an option.
    const QString first = MakeFile(dir, QStringLiteral("screen clip 'one'.png"));
    const QString second = MakeFile(dir, QStringLiteral("-two.jpg"));

    ASSERT_TRUE(MailService().SendMail({first, second}, nullptr));
    const auto runs = programs.WaitForRuns(QStringLiteral("xdg-email"));
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].arguments,
              (QStringList{QStringLiteral("--attach"), first, QStringLiteral("--attach"), second}));
    // One flag per argument: "--attach" names no file, the path after it does.
    EXPECT_EQ(runs[0].existed, (QList<bool>{false, true, false, true}));
}

TEST(MailService, RelativeAttachmentBecomesAbsolute) {
    RecordingPrograms programs;
    programs.Add(QStringLiteral("xdg-email"));
    QTemporaryDir dir;
    const QString file = MakeFile(dir, QStringLiteral("clip.png"));
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // The result is checked after the directory is restored: a failing ASSERT leaves the test at
    // once, and later tests would run in a deleted directory.
    const bool sent = MailService().SendMail({QStringLiteral("clip.png")}, nullptr);
    QDir::setCurrent(old);
    ASSERT_TRUE(sent);
    const auto runs = programs.WaitForRuns(QStringLiteral("xdg-email"));
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].arguments, (QStringList{QStringLiteral("--attach"), file}));
}

TEST(MailService, FalseWhenNoMailProgramCanBeStarted) {
    QTemporaryDir dir;
    const QString file = MakeFile(dir, QStringLiteral("clip.png"));
    {
        SCOPED_TRACE("no hand-over tool installed");
        RecordingPrograms onlyThese(false);
        EXPECT_FALSE(MailService().SendMail({file}, nullptr));
    }
    {
        SCOPED_TRACE("the hand-over tool finds no mail program");
        RecordingPrograms programs;
        programs.Add(QStringLiteral("xdg-email"), 3);
        EXPECT_FALSE(MailService().SendMail({file}, nullptr));
        EXPECT_EQ(programs.WaitForRuns(QStringLiteral("xdg-email")).size(), 1);
    }
}
