#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing_support {

// One run of a recording program: its arguments, and for each whether it named an existing
// regular file while the program ran.
struct RecordedRun {
    QStringList arguments;
    QList<bool> existed;
};

// A private folder of stand-in programs put first on PATH for the object's lifetime (or, with
// systemPath false, as the whole PATH). Each stand-in records its arguments exactly as received.
class RecordingPrograms {
public:
    explicit RecordingPrograms(bool systemPath = true);
    ~RecordingPrograms();
    RecordingPrograms(const RecordingPrograms&) = delete;
    RecordingPrograms& operator=(const RecordingPrograms&) = delete;

    // A stand-in NAME that records its run, then stays for sleepSeconds and exits with exitCode.
    void Add(const QString& name, int exitCode = 0, int sleepSeconds = 0);
    // The absolute path of the stand-in NAME.
    QString PathOf(const QString& name) const;
    // The finished recordings of NAME so far.
    QList<RecordedRun> Runs(const QString& name) const;
    // Waits (up to a generous limit) until NAME has been recorded `count` times.
    QList<RecordedRun> WaitForRuns(const QString& name, int count = 1) const;

private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
};

} // namespace testing_support
