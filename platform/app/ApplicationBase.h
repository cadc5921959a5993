#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace platform::app {

// A windowed program's start: checks that it runs in an X11 session, turns Qt's high-DPI scaling
// off, makes sure only one instance runs per user and display, builds the main window through
// CreateMainForm, shows it and runs the event loop until the application ends. The program
// stays alive when its last window closes; SIGTERM and SIGINT end it through
// ApplicationHelper::Shutdown. The command line is never looked at.
class ApplicationBase {
public:
    virtual ~ApplicationBase();

    // True: a further start hands over to the running instance (ActivateInstance there) and
    // ends at once with status 0.
    bool IsSingleInstance = false;
    // The application's name, also its settings' folder and its X class.
    QString ApplicationName = QStringLiteral("app");
    QString DisplayName;

    // Returns the exit status.
    int Run();

    // Why the program cannot run here; empty when it can. Under Wayland, or without an X
    // display that answers, it cannot.
    static QString SessionProblem();

protected:
    ApplicationBase();
    // A further start of the program reached this instance. Runs on the UI thread.
    virtual void ActivateInstance() {}
    // The main window; the base shows it and destroys it after the run.
    virtual std::unique_ptr<QWidget> CreateMainForm() = 0;
    // Runs once the application object exists, before CreateMainForm.
    virtual void OnApplicationCreated() {}
};

} // namespace platform::app
