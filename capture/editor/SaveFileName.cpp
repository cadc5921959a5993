#include "capture/editor/SaveFileName.h"

#include "capture/Resources.h"
#include "platform/forms/MessageHelper.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>

namespace capture {

using platform::drawing::ImageFormat;
using platform::drawing::ImageFormats;

namespace {

struct FilterEntry {
    const char* text;
    ImageFormat format;
};

constexpr FilterEntry kFilters[] = {
    {"PNG image (*.png)", ImageFormat::Png},
    {"JPEG image (*.jpg *.jpeg)", ImageFormat::Jpeg},
    {"BMP image (*.bmp)", ImageFormat::Bmp},
    {"GIF image (*.gif)", ImageFormat::Gif},
};

} // namespace

QStringList SaveFileName::Filters() {
    QStringList filters;
    for (const FilterEntry& entry : kFilters)
        filters << QLatin1String(entry.text);
    return filters;
}

ImageFormat SaveFileName::FormatOfFilter(const QString& filter) {
    for (const FilterEntry& entry : kFilters)
        if (filter == QLatin1String(entry.text))
            return entry.format;
    return ImageFormat::Png;
}

QString SaveFileName::Settle(const QString& typedName, const QString& selectedFilter) {
    if (typedName.isEmpty() || ImageFormats::FromFileName(typedName))
        return typedName;
    QString name = typedName;
    // Only dots of the file's own name; one that leaves nothing of it ("dir/.") stays as typed.
    const qsizetype nameStart = name.lastIndexOf(QLatin1Char('/')) + 1;
    qsizetype end = name.size();
    while (end > nameStart + 1 && name.at(end - 1) == QLatin1Char('.'))
        --end;
    name.truncate(end);
    return name + QLatin1Char('.') + ImageFormats::Extension(FormatOfFilter(selectedFilter));
}

std::optional<QString> SaveFileName::Confirm(const QString& typedName, const QString& selectedFilter,
                                             platform::forms::MessageHelper& messages, QWidget* owner) {
    const QString path = Settle(typedName, selectedFilter);
    if (path.isEmpty())
        return std::nullopt;
    if (QFileInfo::exists(path) &&
        !messages.Confirm(
            QObject::tr("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)),
            Resources::ScreenClip(), owner))
        return std::nullopt;
    return path;
}

} // namespace capture
