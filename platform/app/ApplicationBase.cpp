/*
 * Takes a windowed program from the session check to its exit status. Run settles the session and
 * the single instance before it creates the QApplication, so a start that is handed over ends
 * without one. Signal handling, OnApplicationCreated, listening for further starts and the main
 * window follow in that order, then the event loop. A failed check is reported on stderr and gives
 * status 1.
 */
#include "platform/app/ApplicationBase.h"

#include "platform/app/ApplicationHelper.h"
#include "platform/app/ScreenPixels.h"
#include "platform/app/ShutdownSignals.h"
#include "platform/app/SingleInstance.h"
#include "platform/x11/DisplayProbe.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>

namespace platform::app {

ApplicationBase::ApplicationBase() = default;
ApplicationBase::~ApplicationBase() = default;

QString ApplicationBase::SessionProblem() {
    // Either sign of Wayland is enough. It is tested before DISPLAY because XWayland sets that
    // variable too.
    const bool wayland =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    // XWayland windows are not the desktop: a grab would miss every Wayland window.
    if (wayland)
        return QStringLiteral("needs an X11 session; it does not run under Wayland");
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("needs an X11 session; no X display is set (DISPLAY)");
    QString reason;
    // DISPLAY can be set and still name a server that does not answer, so a connection is tried.
    if (!x11::CanConnect({}, &reason))
        return QStringLiteral("needs an X11 session; %1").arg(reason);
    return {};
}

int ApplicationBase::Run() {
    const QByteArray name = ApplicationName.toLocal8Bit();
    if (const QString problem = SessionProblem(); !problem.isEmpty()) {
        std::fprintf(stderr, "%s %s.\n", name.constData(), qPrintable(problem));
        return 1;
    }

    std::unique_ptr<SingleInstance> instance;
    if (IsSingleInstance) {
        QString reason;
        const QString folder = SingleInstance::RuntimeFolder(&reason);
        if (folder.isEmpty()) {
            std::fprintf(stderr, "%s: %s.\n", name.constData(), qPrintable(reason));
            return 1;
        }
        instance = std::make_unique<SingleInstance>(
            folder, SingleInstance::DisplayKey(QString::fromLocal8Bit(qgetenv("DISPLAY"))));
        switch (instance->Start(&reason)) {
        case SingleInstance::Outcome::HandedOver:
            return 0;
        case SingleInstance::Outcome::Failed:
            std::fprintf(stderr, "%s: %s.\n", name.constData(), qPrintable(reason));
            return 1;
        case SingleInstance::Outcome::First:
            break;
        }
    }

    // Only our own name: Qt's options (-platform, -display, -style ...) are a command line too.
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Like the platform variable above, this only works before the QApplication is built.
    UseScreenPixels();
    // QApplication keeps references to argc and argv, so these locals must outlive it; declared
    // before it, they are destroyed after it.
    QByteArray program = name;
    char* argv[] = {program.data(), nullptr};
    int argc = 1;
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(ApplicationName);
    if (!DisplayName.isEmpty())
        QGuiApplication::setApplicationDisplayName(DisplayName);
    QApplication::setQuitOnLastWindowClosed(false);

    // Its socket notifier needs the application's event dispatcher, so it comes after the
    // QApplication. Declared later, it also goes first and puts the default signal handlers back.
    ShutdownSignals shutdownSignals([] { ApplicationHelper::Shutdown(); });
    OnApplicationCreated();
    if (instance) {
        QString reason;
        if (!instance->Listen(&reason)) {
            std::fprintf(stderr, "%s: %s.\n", name.constData(), qPrintable(reason));
            return 1;
        }
        QObject::connect(instance.get(), &SingleInstance::Activated, &application,
                         [this] { ActivateInstance(); });
    }

    std::unique_ptr<QWidget> mainForm = CreateMainForm();
    // A null main window is accepted; the event loop then runs without one.
    if (mainForm)
        mainForm->show();
    const int status = QApplication::exec();
    // Widgets must go while the QApplication exists. The instance is declared before the
    // application and would outlive it without its own reset.
    mainForm.reset();
    instance.reset();
    return status;
}

} // namespace platform::app
