#pragma once

#include "platform/drawing/ImageFormats.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace platform::forms {
class MessageHelper;
}

namespace capture {

// The name an image is saved under, settled from what the user typed and the file type chosen in
// the save dialog, and the question about replacing a file of that name. The question must be
// about the name that will be written, so the name is settled first and asked about after.
class SaveFileName {
public:
    // The save dialog's filters, in the order shown: PNG (the default), JPEG, BMP, GIF.
    static QStringList Filters();
    // The format a filter of Filters() stands for; PNG for any other text.
    static platform::drawing::ImageFormat FormatOfFilter(const QString& filter);

    // The typed name when its extension already names an image format; else the name with the
    // chosen filter's extension appended ("notes.v2" as "notes.v2.png"). Dots the name ends with
    // are dropped first, so "clip." becomes "clip.png", not "clip..png".
    static QString Settle(const QString& typedName, const QString& selectedFilter);

    // The settled name, after asking through messages whether to replace the file when one of
    // that name exists; nothing when the name is empty or the user would not replace it.
    static std::optional<QString> Confirm(const QString& typedName, const QString& selectedFilter,
                                          platform::forms::MessageHelper& messages, QWidget* owner);
};

} // namespace capture
