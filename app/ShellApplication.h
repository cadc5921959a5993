#pragma once

#include "platform/app/ApplicationBase.h"

namespace shell {
class MainForm;
}

namespace app {

// The tray program: one instance per user and display; a further start shows the start-up
// window and the start balloon of the running one.
class ShellApplication : public platform::app::ApplicationBase {
public:
    ShellApplication();

protected:
    void ActivateInstance() override;
    std::unique_ptr<QWidget> CreateMainForm() override;
    void OnApplicationCreated() override;

private:
    // Set once, by CreateMainForm; a further start before then changes nothing.
    shell::MainForm* mainForm = nullptr;
};

} // namespace app
