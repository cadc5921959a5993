/*
 * Puts shell scripts into a temporary folder at the head of PATH and reads back what their runs
 * were given. The constructor saves the old PATH for the destructor to restore, Add() writes a
 * script, and each run of it leaves a record file. Runs() parses those files, and WaitForRuns()
 * repeats that until enough are there or time is up.
 */
#include "tests/support/RecordingPrograms.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace testing_support {

RecordingPrograms::RecordingPrograms(bool systemPath) : oldPath_(qgetenv("PATH")) {
    const QByteArray dir = QFile::encodeName(dir_.path());
    qputenv("PATH", systemPath ? dir + ':' + oldPath_ : dir);
}

RecordingPrograms::~RecordingPrograms() {
    qputenv("PATH", oldPath_);
}

// The script sets its own PATH because the inherited one may hold only this folder, without mv and
// sleep. The process id in the file name keeps runs apart, and the record is finished before the
// sleep, so Runs() can see a program that is still running.
void RecordingPrograms::Add(const QString& name, int exitCode, int sleepSeconds) {
    // Each run writes its record under a temporary name and renames it when complete, so a
    // reader never sees half a record. Fields: existence flag then argument, NUL-terminated.
    const QString script = QStringLiteral("#!/bin/sh\n"
                                          "PATH=/usr/bin:/bin\n"
                                          "out='%1/%2.run.'$$\n"
                                          "for a in \"$@\"; do\n"
                                          "  if [ -f \"$a\" ]; then f=1; else f=0; fi\n"
                                          "  printf '%s%s\\0' \"$f\" \"$a\"\n"
                                          "done > \"$out.tmp\"\n"
                                          "mv \"$out.tmp\" \"$out\"\n"
                                          "sleep %3\n"
                                          "exit %4\n")
                               .arg(dir_.path(), name)
                               .arg(sleepSeconds)
                               .arg(exitCode);
    QFile file(PathOf(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(script.toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

QString RecordingPrograms::PathOf(const QString& name) const {
    return dir_.filePath(name);
}

QList<RecordedRun> RecordingPrograms::Runs(const QString& name) const {
    QList<RecordedRun> runs;
    // Time sorts newest first, so Reversed puts the oldest run first.
    const QStringList records =
        QDir(dir_.path())
            .entryList({name + QStringLiteral(".run.*")}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QString& record : records) {
        if (record.endsWith(QLatin1String(".tmp")))
            continue;
        QFile file(dir_.filePath(record));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        RecordedRun run;
        const QByteArray bytes = file.readAll();
        qsizetype start = 0;
        // A record of "1/tmp/a" and "0-x" gives the arguments /tmp/a and -x with existed true and
        // false. An empty file is a run without arguments and still counts.
        while (start < bytes.size()) {
            const qsizetype end = bytes.indexOf('\0', start);
            if (end < 0)
                break;
            const QByteArray field = bytes.mid(start, end - start);
            run.existed.append(field.startsWith('1'));
            run.arguments.append(QString::fromLocal8Bit(field.mid(1)));
            start = end + 1;
        }
        runs.append(run);
    }
    return runs;
}

QList<RecordedRun> RecordingPrograms::WaitForRuns(const QString& name, int count) const {
    QDeadlineTimer deadline(15000);
    QList<RecordedRun> runs = Runs(name);
    while (runs.size() < count && !deadline.hasExpired()) {
        // Lets launches that depend on this thread's event loop go ahead between polls.
        QCoreApplication::processEvents();
        QThread::msleep(20);
        runs = Runs(name);
    }
    // After a timeout this holds fewer than count runs, so callers must check the size.
    return runs;
}

} // namespace testing_support
