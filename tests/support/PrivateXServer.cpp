/*
 * Starts an Xvfb process, learns its display number from its output and reruns the test program
 * against it. The constructor blocks until the number has arrived or waiting fails, in which case
 * display_ stays empty. RunTest() depends on display_: without one it returns -1, starts nothing
 * and leaves output untouched.
 */
#include "tests/support/PrivateXServer.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

namespace testing_support {

PrivateXServer::PrivateXServer(const QStringList& extraArguments) {
    // -displayfd 1: the server picks a free display and prints its number on stdout once ready.
    server_.setProgram(QStringLiteral("Xvfb"));
    server_.setArguments(QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                     QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                     QStringLiteral("640x480x24")} +
                         extraArguments);
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.start();
    if (!server_.waitForStarted(10000))
        return;
    QByteArray printed;
    // The number may arrive in pieces, so only the newline marks it complete. The loop also ends
    // when the server exits or prints nothing for 20 seconds; with no digits read, toInt fails
    // below.
    while (!printed.contains('\n') && server_.state() == QProcess::Running && server_.waitForReadyRead(20000))
        printed += server_.readAllStandardOutput();
    bool ok = false;
    const int number = printed.trimmed().toInt(&ok);
    if (ok)
        display_ = QStringLiteral(":%1").arg(number);
}

PrivateXServer::~PrivateXServer() {
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    // A server that ignores the polite request for 5 seconds is killed.
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

int PrivateXServer::RunTest(const QString& testName, QString* output) const {
    if (display_.isEmpty())
        return -1;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QUORVEL_TEST_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName});
    const bool finished = child.waitForFinished(30000);
    // Read before the timeout check, so the caller also gets what a hung child had printed.
    if (output)
        *output = QString::fromLocal8Bit(child.readAll());
    if (!finished) {
        child.kill();
        child.waitForFinished(5000);
        return -1;
    }
    // A crashed child has no meaningful exit code, so it counts as -1.
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

} // namespace testing_support
