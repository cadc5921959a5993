/*
 * Checks the mapping from a file name's extension to an image format, with no value for names that
 * have no known one.
 */
#include "platform/drawing/ImageFormats.h"

#include <gtest/gtest.h>

using platform::drawing::ImageFormat;
using platform::drawing::ImageFormats;

TEST(ImageFormats, FromFileNameByExtension) {
    struct Case {
        const char* name;
        std::optional<ImageFormat> format;
    };
    // Letter case is ignored, and only the last extension of the last path part counts:
    // archive.png.gz and dir.png/file both give nothing.
    const Case cases[] = {
        {"a.png", ImageFormat::Png},   {"A.PNG", ImageFormat::Png},     {"/t/x.jpg", ImageFormat::Jpeg},
        {"x.jpeg", ImageFormat::Jpeg}, {"x.bmp", ImageFormat::Bmp},     {"x.gif", ImageFormat::Gif},
        {"x.tiff", std::nullopt},      {"noextension", std::nullopt},   {"dir.png/file", std::nullopt},
        {"", std::nullopt},            {"archive.png.gz", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageFormats::FromFileName(QString::fromUtf8(c.name)), c.format);
    }
}
