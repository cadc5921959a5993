#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLockFile;
class QSocketNotifier;

namespace platform::app {

// One running instance per user and X display. The running instance listens on a local socket
// in a private (0700) folder of the user's runtime directory; a further start connects, asks it
// to activate and leaves. A lock file held from the failed connect to the listen keeps two
// first starts from both becoming the instance; a socket left by a killed instance is replaced.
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
    static constexpr int kAnswerTimeoutMs = 5000;
    static constexpr int kLockTimeoutMs = 10000;

    // $XDG_RUNTIME_DIR/quorvel (or a per-user folder under /tmp when the variable is unset or
    // unusable), made with mode 0700 and refused when another user owns it.
    [[nodiscard]] static QString RuntimeFolder(QString* reason);
    // The part of a display name that names the server: "host:1.0" gives "host_1".
    static QString DisplayKey(const QString& display);

    // Socket and lock named after the key, inside folder.
    SingleInstance(const QString& folder, const QString& key);
    ~SingleInstance() override;

    QString SocketPath() const { return socketPath_; }

    // Needs no application object. First leaves the lock held until Listen.
    Outcome Start(QString* reason);
    // Listens for further starts and lets go of the lock. Needs the application object.
    [[nodiscard]] bool Listen(QString* reason);

signals:
    // A further start asked this instance to come forward.
    void Activated();

private:
    void AcceptPending();
    void Serve(int fd);

    QString socketPath_;
    QString lockPath_;
    std::unique_ptr<QLockFile> lock_;
    // A plain listening socket: the network module would cost the idle program over a megabyte.
    int listenFd_ = -1;
    QSocketNotifier* listenNotifier_ = nullptr;
};

} // namespace platform::app
