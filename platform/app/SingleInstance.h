#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;

namespace platform::app {

// One running instance per user and X display. The running instance listens on a local socket
// in a private (0700) folder of the user; a further start connects, asks it to activate and
// leaves. Only when nothing answers is the start lock taken: it decides between first starts,
// and is held until the winner listens. Every wait has a deadline: a stopped instance or a held
// lock makes a start fail with a reason, never hang.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        First,      // no instance runs: call Listen once the application object exists
        HandedOver, // the running instance was asked to activate and said so
        Failed,     // nothing can be told apart: see the reason
    };

    // What a further start sends and the running instance answers.
    static constexpr char kRequest[] = "activate\n";
    static constexpr char kAnswer[] = "ok\n";
    // Connecting and the answer together; a served connection is dropped after 2 s, so a start
    // queued behind a full set of idle ones is still answered in time.
    static constexpr int kHandOverTimeoutMs = 3000;
    // How long a start waits for another first start to listen.
    static constexpr int kLockTimeoutMs = 10000;
    // Connections served at once; the rest wait in the socket's queue.
    static constexpr int kMaxConnections = 4;

    // $XDG_RUNTIME_DIR/quorvel when that folder is the user's alone; else a folder in the
    // user's cache folder, where nobody else can create entries. Made with mode 0700.
    [[nodiscard]] static QString RuntimeFolder(QString* reason);
    // The part of a display name that names the server: "host:1.0" gives "host_1".
    static QString DisplayKey(const QString& display);

    // Socket and lock named after the key, inside folder.
    SingleInstance(const QString& folder, const QString& key);
    ~SingleInstance() override;

    QString SocketPath() const { return socketPath_; }
    QString LockPath() const { return lockPath_; }

    // Needs no application object. First leaves the lock held until Listen.
    Outcome Start(QString* reason);
    // Listens for further starts and lets go of the lock. Needs the application object.
    [[nodiscard]] bool Listen(QString* reason);

signals:
    // A further start asked this instance to come forward.
    void Activated();

private:
    void AcceptPending();
    // Watches the socket again unless all connections are taken.
    void Resume();
    void Serve(int fd);
    void Unlock();

    QString socketPath_;
    QString lockPath_;
    int lockFd_ = -1;
    // A plain listening socket: the network module would cost the idle program over a megabyte.
    int listenFd_ = -1;
    QSocketNotifier* listenNotifier_ = nullptr;
    // Out of descriptors, the listener looks again after a pause instead of on every wake-up.
    QTimer* retry_ = nullptr;
    int served_ = 0;
};

} // namespace platform::app
