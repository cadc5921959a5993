#include "platform/app/SingleInstance.h"
#include "tests/support/Wait.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using platform::app::SingleInstance;
using testing_support::WaitUntil;

// A further start runs in its own thread: it waits for an answer that this thread's loop gives.
SingleInstance::Outcome FurtherStart(const QString& folder, const QString& key) {
    auto outcome = std::async(std::launch::async, [&] {
        SingleInstance later(folder, key);
        return later.Start(nullptr);
    });
    while (outcome.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        WaitUntil([] { return false; }, 10);
    return outcome.get();
}

TEST(SingleInstance, AFurtherStartHandsOverAndTheFirstIsActivated) {
    QTemporaryDir dir;
    SingleInstance first(dir.path(), QStringLiteral("_1"));
    QString reason;
    ASSERT_EQ(first.Start(&reason), SingleInstance::Outcome::First) << qPrintable(reason);
    ASSERT_TRUE(first.Listen(&reason)) << qPrintable(reason);
    int activated = 0;
    QObject::connect(&first, &SingleInstance::Activated, [&] { ++activated; });

    EXPECT_EQ(FurtherStart(dir.path(), QStringLiteral("_1")), SingleInstance::Outcome::HandedOver);
    EXPECT_TRUE(WaitUntil([&] { return activated == 1; }));
    EXPECT_EQ(FurtherStart(dir.path(), QStringLiteral("_1")), SingleInstance::Outcome::HandedOver);
    EXPECT_TRUE(WaitUntil([&] { return activated == 2; }));
    // Another display is another instance.
    SingleInstance other(dir.path(), QStringLiteral("_2"));
    EXPECT_EQ(other.Start(nullptr), SingleInstance::Outcome::First);

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(first.SocketPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u) << "only this user may connect";
}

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
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    const sockaddr_un address = AddressOf(socketPath);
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
            hungUp = got == 0 || (got < 0 && errno != EAGAIN);
            return hungUp;
        },
        4000);
    ::close(fd);
    return hungUp ? answer : QByteArray("timeout");
}

TEST(SingleInstance, AnythingButTheRequestIsDroppedWithoutActivating) {
    QTemporaryDir dir;
    SingleInstance first(dir.path(), QStringLiteral("_1"));
    ASSERT_EQ(first.Start(nullptr), SingleInstance::Outcome::First);
    ASSERT_TRUE(first.Listen(nullptr));
    int activated = 0;
    QObject::connect(&first, &SingleInstance::Activated, [&] { ++activated; });
    for (const QByteArray& request :
         {QByteArray("activate now\n"), QByteArray(200, 'a'), QByteArray("act")}) {
        SCOPED_TRACE(request.left(20).toStdString());
        EXPECT_EQ(Send(first.SocketPath(), request), QByteArray()) << "dropped without an answer";
    }
    EXPECT_EQ(activated, 0);
    EXPECT_EQ(Send(first.SocketPath(), SingleInstance::kRequest), QByteArray(SingleInstance::kAnswer));
    EXPECT_TRUE(WaitUntil([&] { return activated == 1; }));
}

TEST(SingleInstance, ASocketLeftByAKilledInstanceIsReplaced) {
    QTemporaryDir dir;
    SingleInstance probe(dir.path(), QStringLiteral("_1"));
    // A bound socket nobody listens on any more, as a killed instance leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = AddressOf(probe.SocketPath());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(probe.SocketPath()));

    SingleInstance next(dir.path(), QStringLiteral("_1"));
    QString reason;
    ASSERT_EQ(next.Start(&reason), SingleInstance::Outcome::First) << qPrintable(reason);
    ASSERT_TRUE(next.Listen(&reason)) << qPrintable(reason);
    EXPECT_EQ(FurtherStart(dir.path(), QStringLiteral("_1")), SingleInstance::Outcome::HandedOver);
}

TEST(SingleInstance, RuntimeFolderIsPrivateAndDisplayKeysNameTheServer) {
    QTemporaryDir runtime;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString expected = runtime.filePath(QStringLiteral("quorvel"));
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

int OpenDescriptors() {
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

} // namespace

TEST(SingleInstance, ServedConnectionsAndTheSocketGoWithTheInstance) {
    QTemporaryDir dir;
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
        ASSERT_EQ(::connect(idle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        WaitUntil([] { return false; }, 50);
        ::close(idle);
    }
    EXPECT_FALSE(QFileInfo::exists(socketPath)) << "the socket file is removed";
    EXPECT_EQ(OpenDescriptors(), before) << "every served socket is closed";
    SingleInstance next(dir.path(), QStringLiteral("_1"));
    EXPECT_EQ(next.Start(nullptr), SingleInstance::Outcome::First);
}
