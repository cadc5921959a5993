#pragma once

#include "platform/system/ProgramLauncher.h"

#include <QString>

namespace platform::system {

// Shows a file in the user's file manager, selected where the file manager can do that.
class ExplorerService {
public:
    // Over the session bus.
    ExplorerService() = default;
    // Over the bus at the address (a D-Bus address; empty for the session bus), starting the
    // fall-back folder opener through the launcher.
    ExplorerService(QString busAddress, ProgramLauncher launcher)
        : busAddress_(std::move(busAddress)), launcher_(std::move(launcher)) {}

    // The file selected in a file manager that offers the desktop's file-manager interface on the
    // bus; else its folder opened with the desktop's default handler. False when neither acts.
    [[nodiscard]] bool ShowFileInFolder(const QString& path) const;

private:
    bool ShowItems(const QString& absolutePath) const;

    QString busAddress_;
    ProgramLauncher launcher_;
};

} // namespace platform::system
