#pragma once

#include <QString>
#include <optional>

namespace platform::drawing {

enum class ImageFormat { Bmp, Gif, Jpeg, Png };

class ImageFormats {
public:
    // The format a file name's extension names (case-insensitive; .jpg, .jpeg, .jpe, .jfif all JPEG).
    static std::optional<ImageFormat> FromFileName(const QString& fileName);
    static QString Extension(ImageFormat format); // without the dot: "png"
};

} // namespace platform::drawing
