/*
 * Runs SingleInstance against real Unix sockets, lock files and environment variables in temporary
 * folders. Most tests follow one path: Start decides whether an instance is the first, Listen
 * opens its socket, and FurtherStart or a raw socket then plays a later program start against it.
 * The first instance answers from the event loop of the test thread, so whatever waits for an
 * answer has to run that loop through WaitUntil meanwhile, or do its waiting in another thread.
 * The raw socket helpers send what a real further start would not, such as wrong requests, idle
 * connections and more connections than are served at once. Two tests change environment variables
 * of the whole process and put them back.
 */
#include "platform/app/SingleInstance.h"
#include "tests/support/DescriptorHog.h"
#include "tests/support/Wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::app::SingleInstance;
using testing_support::DescriptorHog;
using testing_support::WaitUntil;

// A further start runs in its own thread: it waits for an answer that this thread's loop gives.
SingleInstance::Outcome FurtherStart(const QString& folder, const QString& key) {
    // The lambda borrows folder and key by reference, which holds because this function does not
    // return before the thread is done. The later instance is built, started and destroyed inside
    // that thread.
    auto outcome = std::async(std::launch::async, [&] {
        SingleInstance later(folder, key);
        return later.Start(nullptr);
    });
    // The zero wait just polls the future. Each round then runs this thread's event loop for about
    // 10 ms through a condition that never comes true; calling get() straight away would block the
    // loop that has to give the answer.
    while (outcome.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        WaitUntil([] { return false; }, 10);
    return outcome.get();
}

// A first instance of key "_1" in a private folder, listening and counting its activations.
class ListeningInstance : public ::testing::Test {
protected:
    void SetUp() override {
        QString reason;
        // The fatal assertions matter here: gtest does not run the test body after a fatal failure
        // in SetUp, so no test goes on with an instance that is not listening.
        ASSERT_EQ(first.Start(&reason), SingleInstance::Outcome::First) << qPrintable(reason);
        ASSERT_TRUE(first.Listen(&reason)) << qPrintable(reason);
        QObject::connect(&first, &SingleInstance::Activated, [this] { ++activated; });
    }
    // Declared before first, so that the folder exists when first is built from its path and is
    // removed after first is gone.
    QTemporaryDir dir;
    SingleInstance first{dir.path(), QStringLiteral("_1")};
    int activated = 0;
};

TEST_F(ListeningInstance, AFurtherStartHandsOverAndTheFirstIsActivated) {

    EXPECT_EQ(FurtherStart(dir.path(), QStringLiteral("_1")), SingleInstance::Outcome::HandedOver);
    // HandedOver comes from the other thread and does not say whether the signal has been counted
    // here yet, so the count is waited for instead of compared at once.
    EXPECT_TRUE(WaitUntil([&] { return activated == 1; }));
    // A second handover shows that the first instance goes on serving after it has answered once.
    EXPECT_EQ(FurtherStart(dir.path(), QStringLiteral("_1")), SingleInstance::Outcome::HandedOver);
    EXPECT_TRUE(WaitUntil([&] { return activated == 2; }));
    // Another display is another instance.
    SingleInstance other(dir.path(), QStringLiteral("_2"));
    // Start can run on this thread here: nobody holds key "_2", so there is no answer to wait for.
    EXPECT_EQ(other.Start(nullptr), SingleInstance::Outcome::First);

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(first.SocketPath()).constData(), &st), 0);
    // The mask 077 picks the bits of group and others. Mode 0600 or 0700 gives 0 and passes, while
    // 0755 would give 055.
    EXPECT_EQ(st.st_mode & 077, 0u) << "only this user may connect";
}

// Builds the address for the raw socket calls. The encoded path must be shorter than sun_path (108
// bytes on Linux), because the copy goes by the length of the path alone; the zeroed rest of the
// array ends the string.
sockaddr_un AddressOf(const QString& socketPath) {
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return address;
}

// Sends bytes as a stranger would and returns what came back before the instance hung up; "timeout"
// when it never did.
QByteArray Send(const QString& socketPath, const QByteArray& bytes) {
    // Non-blocking, because the instance that answers lives in this same thread: a recv that
    // blocked would keep the event loop from running, and the answer would never be written.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    const sockaddr_un address = AddressOf(socketPath);
    // A Unix socket is connected as soon as the listener's queue has room, without waiting for
    // accept, so this call succeeds or fails at once even on a non-blocking socket.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return "refused";
    }
    (void)::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
    QByteArray answer;
    bool hungUp = false;
    WaitUntil(
        [&] {
            char buffer[64];
            const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
            if (got > 0)
                answer.append(buffer, got);
            // A return of 0 is an orderly close, and an error such as a reset counts as a hang-up
            // too. EAGAIN just means that nothing has arrived yet, so the next round tries again.
            // Bytes from earlier rounds are kept, so an answer followed by a close is returned
            // whole.
            hungUp = got == 0 || (got < 0 && errno != EAGAIN);
            return hungUp;
        },
        4000);
    ::close(fd);
    return hungUp ? answer : QByteArray("timeout");
}

// The cases are a line that is not the request, 200 bytes without a line end, and three bytes
// after which the client falls silent. In the last case the client neither sends more nor closes,
// so the instance has to hang up by itself within the 4000 ms that Send allows.
TEST_F(ListeningInstance, AnythingButTheRequestIsDroppedWithoutActivating) {
    for (const QByteArray& request :
         {QByteArray("activate now\n"), QByteArray(200, 'a'), QByteArray("act")}) {
        SCOPED_TRACE(request.left(20).toStdString());
        // An empty result means closed without a byte. The words "refused" and "timeout" from Send
        // would both fail this comparison.
        EXPECT_EQ(Send(first.SocketPath(), request), QByteArray()) << "dropped without an answer";
    }
    EXPECT_EQ(activated, 0);
    // The counter-check: the exact request still works after the bad ones, so the count of 0 above
    // does not come from a listener that has stopped working.
    EXPECT_EQ(Send(first.SocketPath(), SingleInstance::kRequest), QByteArray(SingleInstance::kAnswer));
    EXPECT_TRUE(WaitUntil([&] { return activated == 1; }));
}

// Start has to return First although something already sits at the socket path. The further start
// at the end proves that the new socket can really be reached there and that it is not just the
// return values that look right.
TEST(SingleInstance, WhateverAKilledInstanceLeftAtTheSocketPathIsReplaced) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
    };
    const Case cases[] = {
        {"bound socket nobody listens on",
         [](const QString& path) {
             // Closing a bound socket does not remove its file, which is also what a killed
             // process leaves behind. As listen is never called, a connect to that file is
             // refused.
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address = AddressOf(path);
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
             ::close(fd);
         }},
        {"plain file", [](const QString& path) { QFile(path).open(QIODevice::WriteOnly); }},
        {"folder",
         [](const QString& path) {
             // A nested folder with a file in it, so that neither unlink nor a plain rmdir on the
             // path is enough to make room.
             QDir().mkpath(path + QStringLiteral("/inside"));
             QFile(path + QStringLiteral("/inside/file")).open(QIODevice::WriteOnly);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        // SocketPath is known from construction on, so the leftover can be put there before Start
        // runs.
        SingleInstance next(dir.path(), QStringLiteral("_1"));
        c.make(next.SocketPath());
        // Guards against a make step that did nothing: Start would then return First without
        // having had anything to replace.
        ASSERT_TRUE(QFileInfo::exists(next.SocketPath()));
        QString reason;
        ASSERT_EQ(next.Start(&reason), SingleInstance::Outcome::First) << qPrintable(reason);
        ASSERT_TRUE(next.Listen(&reason)) << qPrintable(reason);
        EXPECT_EQ(FurtherStart(dir.path(), QStringLiteral("_1")), SingleInstance::Outcome::HandedOver);
    }
}

TEST(SingleInstance, RuntimeFolderIsPrivateAndDisplayKeysNameTheServer) {
    QTemporaryDir runtime;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString expected = runtime.filePath(QStringLiteral("quorvel"));
    // The folder is made beforehand and set to 0755, so RuntimeFolder has to tighten an existing
    // folder and not merely create a private one. The chmod sets the mode exactly, whatever the
    // umask took away from mkdir.
    ASSERT_TRUE(QDir().mkdir(expected));
    ::chmod(QFile::encodeName(expected).constData(), 0755);
    QString reason;
    EXPECT_EQ(SingleInstance::RuntimeFolder(&reason), expected) << qPrintable(reason);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(expected).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "a folder others could enter is made private";
    qputenv("XDG_RUNTIME_DIR", saved);

    struct Case {
        const char* display;
        const char* key;
    };
    // A screen number after the display number is dropped, "unix" counts as no host, and
    // characters other than letters and digits turn into underscores in these cases. So ":1.0"
    // loses ".0" and its colon becomes "_", giving "_1". In "../x:0" the two dots, the slash and
    // the colon each become "_", giving "___x_0". An empty display still gives a key that is not
    // empty.
    const Case cases[] = {{":1", "_1"},       {":1.0", "_1"},           {"unix:1", "_1"},
                          {"unix:1.2", "_1"}, {"host:12.1", "host_12"}, {"../x:0", "___x_0"},
                          {"", "_"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(SingleInstance::DisplayKey(QString::fromLatin1(c.display)), QLatin1String(c.key));
    }
}

} // namespace

namespace {

// The entries are links, and those of sockets and pipes lead to no real path, so QDir::System is
// needed for them to be listed. Callers use just the difference between two counts; descriptors
// that stay open all along cancel out.
int OpenDescriptors() {
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

} // namespace

TEST(SingleInstance, ServedConnectionsAndTheSocketGoWithTheInstance) {
    QTemporaryDir dir;
    // Taken before the instance exists, so everything opened in the block below, on either end of
    // a connection, must be closed again to come back to this number.
    const int before = OpenDescriptors();
    QString socketPath;
    {
        SingleInstance first(dir.path(), QStringLiteral("_1"));
        ASSERT_EQ(first.Start(nullptr), SingleInstance::Outcome::First);
        ASSERT_TRUE(first.Listen(nullptr));
        socketPath = first.SocketPath();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(FurtherStart(dir.path(), QStringLiteral("_1")), SingleInstance::Outcome::HandedOver);
        EXPECT_EQ(Send(socketPath, "nonsense\n"), QByteArray());
        // A connection that is still open when the instance goes is closed with it.
        const int idle = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = AddressOf(socketPath);
        // The connection succeeds as soon as it is queued; the instance takes it while the loop
        // runs for the next 50 ms.
        ASSERT_EQ(::connect(idle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        // After this wait no event loop runs until the block ends, so the instance cannot notice
        // that the client end is closed. It still holds its own end when it is destroyed, and its
        // destructor has to close it.
        WaitUntil([] { return false; }, 50);
        ::close(idle);
    }
    EXPECT_FALSE(QFileInfo::exists(socketPath)) << "the socket file is removed";
    EXPECT_EQ(OpenDescriptors(), before) << "every served socket is closed";
    // The same key can be taken again within the same process, so no lock has outlived the first
    // instance.
    SingleInstance next(dir.path(), QStringLiteral("_1"));
    EXPECT_EQ(next.Start(nullptr), SingleInstance::Outcome::First);
}

namespace {

// Connects as a further start would, without waiting; -1 when the instance's queue refuses.
int ConnectTo(const QString& socketPath) {
    // With SOCK_NONBLOCK a full queue makes connect fail at once, where a blocking socket would
    // wait for room. On success the descriptor belongs to the caller, who has to close it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_un address = AddressOf(socketPath);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Waits for the instance's answer on a connection that has sent its request.
QByteArray AnswerOn(int fd, int timeoutMs = 6000) {
    // The descriptor must be non-blocking, as the answering instance runs in the loop that
    // WaitUntil turns. Waiting ends at a hang-up or at the line end of the answer, so the instance
    // need not close first. After a timeout the bytes received so far are returned, and the
    // caller's comparison with kAnswer fails.
    QByteArray answer;
    WaitUntil(
        [&] {
            char buffer[16];
            const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
            if (got > 0)
                answer.append(buffer, got);
            return got == 0 || answer.endsWith('\n');
        },
        timeoutMs);
    return answer;
}

// Counts how often the event loop wakes a socket notifier while it runs for ms.
int NotifierWakeUps(int ms) {
    // Installed on the application object, the filter sees events of this thread before their
    // receivers do. Returning false passes them on, so counting does not change what the listener
    // does.
    struct Counter : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::SockAct)
                ++count;
            return false;
        }
    } counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    // A pending connection that nobody takes keeps the listening socket readable, and an enabled
    // notifier is then woken on each turn of the loop. A spinning listener therefore shows up as a
    // count far above the limits the tests set.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::instance()->removeEventFilter(&counter);
    return counter.count;
}

} // namespace

TEST_F(ListeningInstance, AtItsCapTheListenerLeavesTheRestQueuedAndServesThemAsConnectionsEnd) {
    const int before = OpenDescriptors();
    // Idle connections as a hostile client of the same user holds them, then one real request.
    std::vector<int> idle;
    // No event loop runs while these connections are made, so all of them and the request after
    // them have to fit into the listen queue. Once the loop runs, the cap is filled and three idle
    // ones are left over, with the request behind them.
    for (int i = 0; i < SingleInstance::kMaxConnections + 3; ++i) {
        idle.push_back(ConnectTo(first.SocketPath()));
        ASSERT_GE(idle.back(), 0);
    }
    const int request = ConnectTo(first.SocketPath());
    ASSERT_GE(request, 0);
    ASSERT_EQ(::send(request, SingleInstance::kRequest, std::strlen(SingleInstance::kRequest), 0),
              ssize_t(std::strlen(SingleInstance::kRequest)));
    const int wakeUps = NotifierWakeUps(300);
    // Takes off the client ends that this test holds itself. If the cap were 8, there would be 11
    // idle clients, 1 request and 8 accepted ends: 20 new descriptors, and 20 - 11 - 1 leaves 8.
    const int served = OpenDescriptors() - before - int(idle.size()) - 1;
    EXPECT_LE(served, SingleInstance::kMaxConnections) << "connections served at once";
    EXPECT_LT(wakeUps, 30) << "the listener is woken while it takes no connection";
    // As the idle ones go, the queued request is taken and answered.
    for (int fd : idle)
        ::close(fd);
    EXPECT_EQ(AnswerOn(request), QByteArray(SingleInstance::kAnswer));
    ::close(request);
}

TEST_F(ListeningInstance, OutOfDescriptorsTheListenerDoesNotSpinAndAnswersOnceOneIsFree) {
    // Opened before the hog takes all descriptors, since no socket could be made afterwards.
    const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(client, 0);
    {
        DescriptorHog hog;
        ASSERT_TRUE(hog.Exhausted());
        const sockaddr_un address = AddressOf(first.SocketPath());
        // Neither connect nor send needs another descriptor; accept on the instance's side does.
        // The request thus lies complete in the queue while the instance is unable to take it.
        ASSERT_EQ(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ASSERT_GT(::send(client, SingleInstance::kRequest, std::strlen(SingleInstance::kRequest), 0), 0);
        EXPECT_LT(NotifierWakeUps(500), 30) << "the listener spins on a connection it cannot take";
        EXPECT_EQ(activated, 0);
        // One descriptor is enough for accept. The client does nothing more from here on, so the
        // listener has to come back to the queued connection of its own accord.
        hog.Free(1);
        EXPECT_EQ(AnswerOn(client), QByteArray(SingleInstance::kAnswer))
            << "a request queued while out of descriptors is lost";
    }
    EXPECT_TRUE(WaitUntil([&] { return activated == 1; }));
    ::close(client);
}

TEST(SingleInstance, FurtherStartsAgainstAStoppedInstanceEndWithinTheirDeadline) {
    for (const bool fullQueue : {false, true}) {
        SCOPED_TRACE(fullQueue ? "its queue is full" : "its queue has room");
        QTemporaryDir dir;
        // This temporary instance just supplies the path. It is never started and is gone again
        // before the raw listener binds there.
        const QString socketPath = SingleInstance(dir.path(), QStringLiteral("_1")).SocketPath();
        // A stopped instance: it listens, and never takes a connection.
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = AddressOf(socketPath);
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        // The short backlog lets a few connections fill the queue in the second round.
        ASSERT_EQ(::listen(listener, 1), 0);
        std::vector<int> queued;
        // fullQueue is tested first, so the round with room makes no connection at all. In the
        // other round connections are added until ConnectTo returns -1 for a full queue; 100
        // bounds the loop should that never happen.
        for (int fd; fullQueue && queued.size() < 100 && (fd = ConnectTo(socketPath)) >= 0;)
            queued.push_back(fd);

        // Two at once: neither waits for the other.
        const auto start = [&] {
            SingleInstance later(dir.path(), QStringLiteral("_1"));
            QString reason;
            const SingleInstance::Outcome outcome = later.Start(&reason);
            return std::make_pair(outcome, reason);
        };
        auto a = std::async(std::launch::async, start);
        auto b = std::async(std::launch::async, start);
        // The waits follow one another, so b gets up to 12 seconds of its own after a has ended.
        // If a times out, b is not waited for at all.
        const bool ended = a.wait_for(std::chrono::seconds(12)) == std::future_status::ready &&
                           b.wait_for(std::chrono::seconds(12)) == std::future_status::ready;
        // This expectation must not be fatal: returning here would skip the close below, and the
        // destructor of a future from std::async blocks until its thread has ended.
        EXPECT_TRUE(ended) << "a further start waits for ever";
        // Gone, the listener wakes whatever still waits on it.
        ::close(listener);
        for (int fd : queued)
            ::close(fd);
        for (auto* run : {&a, &b}) {
            const auto [outcome, reason] = run->get();
            // The outcome must be Failed and not First: a socket that still takes connections has
            // a living owner, so a start without an answer may not put itself in its place.
            EXPECT_EQ(outcome, SingleInstance::Outcome::Failed);
            EXPECT_TRUE(reason.contains(QLatin1String("does not answer"))) << qPrintable(reason);
        }
    }
}

TEST(SingleInstance, ALockThatNamesNoLiveOwnerHoldsNobodyUp) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
    };
    // None of these names a running process: no bytes at all, one byte repeated 4096 times, a
    // folder that is not empty, and a link whose target is never made. Start has to get past each
    // of them and still return First.
    const Case cases[] = {
        {"empty file", [](const QString& path) { QFile(path).open(QIODevice::WriteOnly); }},
        {"garbage",
         [](const QString& path) {
             QFile file(path);
             file.open(QIODevice::WriteOnly);
             file.write(QByteArray(4096, '\x93'));
         }},
        {"folder",
         [](const QString& path) {
             QDir().mkpath(path);
             QFile(path + QStringLiteral("/inside")).open(QIODevice::WriteOnly);
         }},
        {"dangling link", [](const QString& path) { QFile::link(path + QStringLiteral(".gone"), path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        SingleInstance first(dir.path(), QStringLiteral("_1"));
        c.make(first.LockPath());
        QString reason;
        ASSERT_EQ(first.Start(&reason), SingleInstance::Outcome::First) << qPrintable(reason);
        ASSERT_TRUE(first.Listen(&reason)) << qPrintable(reason);
        // A further start must find the new owner, which shows that the instance works normally
        // after the leftover lock.
        EXPECT_EQ(FurtherStart(dir.path(), QStringLiteral("_1")), SingleInstance::Outcome::HandedOver);
    }
}

TEST(SingleInstance, AFallbackFolderAnotherUserPlantedIsNotUsed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to plant folders as another local user (uid 65534)";
    // Every fallback name another user could take first: a folder of theirs, a link to one.
    const QString planted = QDir::tempPath() + QStringLiteral("/quorvel-runtime-%1").arg(::getuid());
    const QString theirs = QDir::tempPath() + QStringLiteral("/quorvel-planted-by-nobody");
    // The members read the variables when saved is built, and the destructor writes them back on
    // every return from the test, including one caused by a failed assertion.
    struct Saved {
        QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), cache = qgetenv("XDG_CACHE_HOME"),
                   home = qgetenv("HOME");
        ~Saved() {
            qputenv("XDG_RUNTIME_DIR", runtime);
            qputenv("XDG_CACHE_HOME", cache);
            qputenv("HOME", home);
        }
    } saved;
    // Runs act in a forked child that has given up root and returns its result through the exit
    // status: 99 if the change of user failed, -1 if the child did not exit normally. setgid has
    // to come before setuid, since the group can no longer be changed without root. _exit keeps
    // the child from running the destructors and exit handlers of the test process.
    const auto asNobody = [](const std::function<int()>& act) {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(::setgid(65534) == 0 && ::setuid(65534) == 0 ? act() : 99);
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    struct Case {
        const char* what;
        bool link;
        bool runtimeIsTheirs; // XDG_RUNTIME_DIR names their folder instead of being unset
    };
    const Case cases[] = {{"their folder", false, false},
                          {"a link to their folder", true, false},
                          {"a runtime folder of theirs", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What the case before planted may be a folder or a link: removeRecursively takes away the
        // first and QFile::remove the second.
        QDir(planted).removeRecursively();
        QFile::remove(planted);
        QDir(theirs).removeRecursively();
        const QByteArray plantedPath = QFile::encodeName(planted), theirsPath = QFile::encodeName(theirs);
        ASSERT_EQ(asNobody([&] {
                      if (::mkdir(theirsPath.constData(), 0777) != 0)
                          return 1;
                      if (c.link)
                          return ::symlink(theirsPath.constData(), plantedPath.constData()) == 0 ? 0 : 2;
                      return ::mkdir(plantedPath.constData(), 0777) == 0 ? 0 : 3;
                  }),
                  0);
        // With XDG_CACHE_HOME unset, the cache folder follows from HOME. A fresh HOME thus gives a
        // known place that belongs to this user, and the result is expected below it.
        QTemporaryDir home;
        qputenv("HOME", home.path().toLocal8Bit());
        qunsetenv("XDG_CACHE_HOME");
        if (c.runtimeIsTheirs)
            qputenv("XDG_RUNTIME_DIR", theirsPath);
        else
            qunsetenv("XDG_RUNTIME_DIR");

        QString reason;
        const QString folder = SingleInstance::RuntimeFolder(&reason);
        ASSERT_FALSE(folder.isEmpty()) << qPrintable(reason);
        // The added slash keeps a sibling from passing: "/tmp/abcd" starts with "/tmp/abc" but not
        // with "/tmp/abc/".
        EXPECT_TRUE(folder.startsWith(home.path() + QLatin1Char('/'))) << qPrintable(folder);
        SingleInstance first(folder, QStringLiteral("_1"));
        ASSERT_EQ(first.Start(&reason), SingleInstance::Outcome::First) << qPrintable(reason);
        EXPECT_TRUE(first.Listen(&reason)) << qPrintable(reason);
        EXPECT_EQ(FurtherStart(folder, QStringLiteral("_1")), SingleInstance::Outcome::HandedOver);
        EXPECT_TRUE(QDir(theirs).isEmpty()) << "something was put into their folder";
    }
    QDir(planted).removeRecursively();
    QFile::remove(planted);
    QDir(theirs).removeRecursively();
}

TEST(SingleInstance, ASocketPathTooLongForAnAddressIsRefusedWithItsReason) {
    QTemporaryDir dir;
    // A name of 120 characters is valid for the file system, which allows 255 on Linux, but it
    // alone exceeds the 108 bytes of sun_path. The folder can therefore be made, and just the
    // socket address cannot hold it.
    const QString deep = dir.filePath(QString(120, QLatin1Char('d')));
    ASSERT_TRUE(QDir().mkpath(deep));
    SingleInstance first(deep, QStringLiteral("_1"));
    QString reason;
    EXPECT_EQ(first.Start(&reason), SingleInstance::Outcome::Failed);
    // The reason has to name both the path that does not fit and the variable through which the
    // folder can be moved.
    EXPECT_TRUE(reason.contains(first.SocketPath()) && reason.contains(QLatin1String("XDG_RUNTIME_DIR")))
        << qPrintable(reason);
    EXPECT_TRUE(QDir(deep).isEmpty()) << "nothing is made under a path that does not fit";
}
