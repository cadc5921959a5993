#include "platform/system/ApplicationPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace platform::system {

QString ApplicationPaths::DataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString ApplicationPaths::GetDataFolderPath(const QString& folderName) {
    return QDir(DataFolder()).filePath(folderName);
}

QString ApplicationPaths::GetDataFilePath(const QString& fileName) {
    return QDir(DataFolder()).filePath(fileName);
}

} // namespace platform::system
