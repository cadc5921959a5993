#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_support {

// An Xvfb of the test's own on a free display, for servers the shared one cannot be: without an
// extension, say ("-extension", "XFIXES"). Stopped when the object goes.
class PrivateXServer {
public:
    explicit PrivateXServer(const QStringList& extraArguments = {});
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", or empty when the server did not start.
    const QString& Display() const { return display_; }

    // Runs this test program again on the private display with only the given test and
    // QUORVEL_TEST_CHILD=1 in its environment; returns its exit code (-1 when it did not finish)
    // and puts what it printed into output.
    int RunTest(const QString& testName, QString* output) const;

private:
    QProcess server_;
    QString display_;
};

} // namespace testing_support
