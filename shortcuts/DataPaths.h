#pragma once

#include <QString>

namespace shortcuts {

// The shortcut library's own folder in the per-user data area.
class DataPaths {
public:
    static QString DataFolder();
    // The folder joined with fileName; the folder is made when missing (a failure to make it
    // shows when the file is used).
    static QString GetDataFilePath(const QString& fileName);
};

} // namespace shortcuts
