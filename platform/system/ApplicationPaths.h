#pragma once

#include <QString>

namespace platform::system {

// Paths in the application's per-user data area (QStandardPaths::AppDataLocation).
class ApplicationPaths {
public:
    // The per-user data folder itself; not created here.
    static QString DataFolder();
    // A folder of the given name inside the data folder; not created here.
    static QString GetDataFolderPath(const QString& folderName);
    // A file of the given name inside the data folder; not created here.
    static QString GetDataFilePath(const QString& fileName);
};

} // namespace platform::system
