#include "shortcuts/DataPaths.h"

#include "platform/system/ApplicationPaths.h"

#include <QDir>

namespace shortcuts {

QString DataPaths::DataFolder() {
    return platform::system::ApplicationPaths::GetDataFolderPath(QStringLiteral("Shortcuts"));
}

QString DataPaths::GetDataFilePath(const QString& fileName) {
    const QString folder = DataFolder();
    (void)QDir().mkpath(folder);
    return QDir(folder).filePath(fileName);
}

} // namespace shortcuts
