/*
 * Starts small recording programs through ProgramLauncher and checks which names are accepted,
 * what arguments arrive and how a start is judged. RecordingPrograms supplies the programs and
 * reports their runs. Where no process is needed, a starter callback is passed to the launcher
 * instead, so a test can see whether it was called and with what.
 */
#include "platform/system/ProgramLauncher.h"

#include "tests/support/RecordingPrograms.h"

#include <QFile>

#include <gtest/gtest.h>

using platform::system::ProgramLauncher;
using testing_support::RecordingPrograms;

TEST(ProgramLauncher, PassesEachArgumentUnchangedWithoutAShell) {
    RecordingPrograms programs;
    programs.Add(QStringLiteral("paint"));
    // A shell would split, unquote, expand or run most of these. The empty last argument checks
    // that it isn't dropped.
    const QStringList arguments = {QStringLiteral("/tmp/a b.png"), QStringLiteral("it's"),
                                   QStringLiteral("\"quoted\""),   QStringLiteral("$HOME"),
                                   QStringLiteral("; false"),      QStringLiteral("*"),
                                   QStringLiteral("-x"),           QString()};
    ASSERT_TRUE(ProgramLauncher().TryStart(QStringLiteral("paint"), arguments));
    const auto runs = programs.WaitForRuns(QStringLiteral("paint"));
    // Waiting comes first because the program runs in its own process; the count is asserted
    // before runs[0] is read.
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].arguments, arguments);
}

TEST(ProgramLauncher, RefusesWhatIsNotAPlainProgramOnPath) {
    RecordingPrograms programs;
    programs.Add(QStringLiteral("paint"));
    // Sits beside the runnable program but is created without execute permission, so its name
    // alone must not be enough.
    QFile notExecutable(programs.PathOf(QStringLiteral("notes")));
    ASSERT_TRUE(notExecutable.open(QIODevice::WriteOnly));
    notExecutable.write("#!/bin/sh\n");
    notExecutable.close();

    // Two of these point at paint by a path, absolute or relative. They are refused although the
    // program exists, since a bare name is required.
    const QString cases[] = {QString(), QStringLiteral("missing-program-xyz"),
                             programs.PathOf(QStringLiteral("paint")), QStringLiteral("./paint"),
                             QStringLiteral("notes")};
    for (const QString& program : cases) {
        SCOPED_TRACE(program.toStdString());
        int started = 0;
        // The starter answers true, so a false result can come only from the launcher's own
        // refusal, before the starter is reached.
        const ProgramLauncher recording([&](const QString&, const QStringList&, std::chrono::milliseconds) {
            ++started;
            return true;
        });
        EXPECT_FALSE(recording.TryStart(program, {QStringLiteral("x")}));
        EXPECT_EQ(started, 0);
    }
}

TEST(ProgramLauncher, HandsTheStarterTheProgramFoundOnPath) {
    RecordingPrograms programs;
    programs.Add(QStringLiteral("paint"));
    QString executable;
    QStringList arguments;
    // Answers false to show that TryStart passes the starter's result on even when the program was
    // found.
    const ProgramLauncher recording([&](const QString& e, const QStringList& a, std::chrono::milliseconds) {
        executable = e;
        arguments = a;
        return false;
    });
    EXPECT_FALSE(recording.TryStart(QStringLiteral("paint"), {QStringLiteral("one")}))
        << "the starter's answer counts";
    EXPECT_EQ(executable, programs.PathOf(QStringLiteral("paint")));
    EXPECT_EQ(arguments, QStringList{QStringLiteral("one")});
}

TEST(ProgramLauncher, WatchedStartJudgesByExitWithinTheWindow) {
    struct Case {
        const char* name;
        int exitCode;
        int sleepSeconds;
        bool started;
    };
    const Case cases[] = {
        {"succeeds", 0, 0, true},
        {"fails", 3, 0, false},
        {"keeps-running", 3, 2, true}, // still running when the window ends
    };
    RecordingPrograms programs;
    for (const Case& c : cases)
        programs.Add(QString::fromLatin1(c.name), c.exitCode, c.sleepSeconds);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sleeping program runs for 2 s against a 300 ms window, so it outlasts it and counts
        // as started despite its later exit code 3. The others exit at once and get 5 s, so a slow
        // machine doesn't turn the failing one into a success.
        const auto window = std::chrono::milliseconds(c.sleepSeconds > 0 ? 300 : 5000);
        EXPECT_EQ(
            ProgramLauncher().TryStartWatched(QString::fromLatin1(c.name), {QStringLiteral("a b")}, window),
            c.started);
        const auto runs = programs.WaitForRuns(QString::fromLatin1(c.name));
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(runs[0].arguments, QStringList{QStringLiteral("a b")});
    }
}
