#pragma once

#include <QString>

namespace platform::app {

// The program's name and its orderly end.
class ApplicationHelper {
public:
    ApplicationHelper() = delete;

    // The name users know the program by.
    static QString ProductName();

    // Closes every open window, modal ones first and the main window last, so that each saves
    // and lets go of what it holds, then ends the application's run (every nested modal run
    // with it). What runs when the application is about to quit (saving settings) runs after.
    static void Shutdown();
};

} // namespace platform::app
