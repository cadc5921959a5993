/*
 * Checks how ShowFileInFolder picks its way of showing a file: first a D-Bus call to a file
 * manager, then xdg-open on the folder, and false when neither works. The fixture runs a private
 * dbus-daemon per test, so the session's real file manager is never involved. The fake manager
 * answers from a second thread and writes each call into a mutex-guarded record, while
 * RecordingPrograms reports the xdg-open runs. The manager must be offered before the service is
 * asked, and the thread is stopped before the fixture's members go.
 */
#include "platform/system/ExplorerService.h"

#include "tests/support/RecordingPrograms.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

using platform::system::ExplorerService;
using platform::system::ProgramLauncher;
using testing_support::RecordingPrograms;

namespace {

// What the stand-in file manager was asked, read by the test's thread.
struct FileManagerCalls {
    QList<QStringList> list() const {
        // The lock is held until the returned copy has been made, so the caller can inspect it
        // while the other thread appends.
        QMutexLocker lock(&mutex);
        return calls;
    }
    mutable QMutex mutex;
    QList<QStringList> calls;
};

// A stand-in file manager on the bus; it answers from its own thread, since the service under
// test blocks the test's thread while it waits for the reply. It is set up before that thread
// starts and records into the fixture, so that it shares nothing with the test's thread beyond
// the locked record: Qt hands it over and destroys it through queues a race detector cannot see.
class FakeFileManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    FakeFileManager(bool fail, FileManagerCalls& calls) : fail_(fail), calls_(calls) {}

public slots:
    void ShowItems(const QStringList& uris, const QString& startupId) {
        {
            // The inner scope releases the record before any reply is sent.
            QMutexLocker lock(&calls_.mutex);
            // The startup id goes last, so a call with one URI is recorded as two strings: the
            // URI, then the id.
            calls_.calls.append(uris + QStringList{startupId});
        }
        // An error reply replaces the empty success reply that Qt would otherwise send when the
        // slot returns.
        if (fail_)
            sendErrorReply(QDBusError::Failed, QStringLiteral("cannot show"));
    }

private:
    const bool fail_;
    FileManagerCalls& calls_;
};

// A private bus daemon for one test.
class PrivateBus {
public:
    PrivateBus() {
        // The daemon prints its address on standard output, where readLine picks it up. If it does
        // not start or stays silent for five seconds, the address remains empty, and SetUp fails
        // on that.
        daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                      QStringLiteral("--print-address=1")});
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        // Qt keeps connections by name for the whole process, and connectToBus returns an existing
        // one for a known name. Without this step the next test would get a connection to a daemon
        // that is gone.
        for (const QString& name : connections_)
            QDBusConnection::disconnectFromBus(name);
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    const QString& address() const { return address_; }

    // Offers a stand-in file manager under the interface's name, served from `thread`, which
    // starts here.
    void OfferFileManager(QThread& thread, bool fail, FileManagerCalls& calls) {
        const QString name = QStringLiteral("file-manager");
        connections_.append(name);
        QDBusConnection bus = QDBusConnection::connectToBus(address_, name);
        auto* manager = new FakeFileManager(fail, calls);
        // Done while the object still belongs to the calling thread, as moveToThread requires, and
        // before registration, so calls are delivered to the new thread.
        manager->moveToThread(&thread);
        // Deletes the manager in its own thread as that thread finishes; the object has no parent
        // to do it.
        QObject::connect(&thread, &QThread::finished, manager, &QObject::deleteLater);
        bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), manager,
                           QDBusConnection::ExportAllSlots);
        bus.registerService(QStringLiteral("org.freedesktop.FileManager1"));
        // Comes last, so the object and its bus name are in place before the thread handles its
        // first call.
        thread.start();
    }

private:
    QProcess daemon_;
    QString address_;
    QStringList connections_;
};

class ExplorerServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(bus_.address().isEmpty()) << "dbus-daemon did not start";
        QFile file(dir_.filePath(QStringLiteral("screen clip #1.png")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        path_ = file.fileName();
        programs_.Add(QStringLiteral("xdg-open"));
    }
    // A QThread must not be destroyed while it runs. In a test that offered no manager the thread
    // never started, and both calls return at once.
    void TearDown() override {
        thread_.quit();
        thread_.wait();
    }

    // Declared before the thread and the bus, so it is destroyed after them; the fake manager
    // holds a reference to it.
    FileManagerCalls calls_;
    PrivateBus bus_;
    QThread thread_;
    QTemporaryDir dir_;
    QString path_;
    RecordingPrograms programs_;
};

} // namespace

TEST_F(ExplorerServiceTest, AsksTheFileManagerOnTheBusToSelectTheFile) {
    bus_.OfferFileManager(thread_, false, calls_);
    EXPECT_TRUE(ExplorerService(bus_.address(), ProgramLauncher()).ShowFileInFolder(path_));
    const QList<QStringList> calls = calls_.list();
    ASSERT_EQ(calls.size(), 1);
    ASSERT_EQ(calls[0].size(), 2);
    // The URI must be fully encoded: the blank becomes %20 and the # becomes %23, since a bare #
    // would start a fragment and cut the file name short.
    EXPECT_EQ(calls[0][0], QUrl::fromLocalFile(path_).toString(QUrl::FullyEncoded));
    EXPECT_TRUE(calls[0][0].endsWith(QStringLiteral("/screen%20clip%20%231.png")))
        << calls[0][0].toStdString();
    EXPECT_FALSE(calls[0][1].isEmpty()) << "a startup id is passed";
    EXPECT_TRUE(programs_.Runs(QStringLiteral("xdg-open")).isEmpty());
}

TEST_F(ExplorerServiceTest, OpensTheFolderWhenNoFileManagerCanSelect) {
    struct Case {
        const char* name;
        bool offer;
        bool fail;
        bool reachableBus;
    };
    // The order matters: once offered, the manager stays on the bus for the rest of the test. The
    // case without one therefore runs first, and the last case uses an address that leads to no
    // bus at all.
    const Case cases[] = {
        {"no file manager on the bus", false, false, true},
        {"the file manager refuses", true, true, true},
        {"no bus", false, false, false},
    };
    // Recorded runs add up over the cases, so the loop waits for one, then two, then three of
    // them.
    int expectedRuns = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.offer)
            bus_.OfferFileManager(thread_, c.fail, calls_);
        const QString address =
            c.reachableBus ? bus_.address() : QStringLiteral("unix:path=/nonexistent/bus");
        EXPECT_TRUE(ExplorerService(address, ProgramLauncher()).ShowFileInFolder(path_));
        const auto runs = programs_.WaitForRuns(QStringLiteral("xdg-open"), ++expectedRuns);
        ASSERT_EQ(runs.size(), expectedRuns);
        EXPECT_EQ(runs.last().arguments, QStringList{QFileInfo(path_).absolutePath()});
        EXPECT_EQ(runs.last().existed, QList<bool>{false}) << "a folder, not a file";
    }
}

// No xdg-open is added here and the bus address leads nowhere, so both ways fail. The second call
// asks for a file that does not exist.
TEST(ExplorerService, FalseWhenNothingCanShowTheFile) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("a.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    RecordingPrograms nothing(false);
    const ExplorerService service(QStringLiteral("unix:path=/nonexistent/bus"), ProgramLauncher());
    EXPECT_FALSE(service.ShowFileInFolder(file.fileName()));
    EXPECT_FALSE(service.ShowFileInFolder(dir.filePath(QStringLiteral("missing.png"))));
}

#include "ExplorerService_test.moc"
