/*
 * Sets the tray program's identity, builds its main window and passes on requests to show it
 * again. The window belongs to whoever calls CreateMainForm; a plain pointer to it stays here.
 */
#include "app/ShellApplication.h"

#include "shell/MainForm.h"
#include "shell/Resources.h"
#include "shell/Settings.h"
#include "shell/ShellAppContext.h"

#include <QApplication>

namespace app {

ShellApplication::ShellApplication() {
    IsSingleInstance = true;
    ApplicationName = QStringLiteral("quorvel");
    DisplayName = QStringLiteral("Quorvel");
    (void)shell::ShellAppContext::Default();
}

void ShellApplication::OnApplicationCreated() {
    // What the start-up window's box changed reaches the store however the program ends.
    shell::Settings::SaveOnShutdown(*QCoreApplication::instance());
}

void ShellApplication::ActivateInstance() {
    if (mainForm)
        mainForm->Restore();
}

std::unique_ptr<QWidget> ShellApplication::CreateMainForm() {
    shell::ShellAppContext::Default().SetApplicationIcon(shell::Resources::app());
    QApplication::setWindowIcon(shell::Resources::app());
    auto form = std::make_unique<shell::MainForm>();
    // Taken before ownership leaves: this pointer frees nothing and is good only while the form
    // lives.
    mainForm = form.get();
    return form;
}

} // namespace app
