/*
 * Checks, through a table of cases, how a typed path and the filter picked in a save dialog settle
 * into the path that is written: the filter's extension is added unless the name already ends in
 * one of an image format.
 */
#include "capture/editor/SaveFileName.h"

#include <gtest/gtest.h>

using capture::SaveFileName;

TEST(SaveFileName, SettlesTheTypedNameWithTheChosenFiltersExtension) {
    // The cases take the filters by position, so the order PNG, JPEG, BMP, GIF is tested along
    // with them.
    const QStringList filters = SaveFileName::Filters();
    const QString png = filters[0];
    const QString jpeg = filters[1];
    const QString bmp = filters[2];
    const QString gif = filters[3];
    struct Case {
        QString typed;
        QString filter;
        QString expected;
    };
    // Not every dot starts an extension: notes.v2 with the BMP filter becomes notes.v2.bmp. An
    // unknown filter falls back to .png, and an empty name stays empty.
    const Case cases[] = {
        {QStringLiteral("/p/clip"), jpeg, QStringLiteral("/p/clip.jpg")},
        {QStringLiteral("/p/clip"), gif, QStringLiteral("/p/clip.gif")},
        {QStringLiteral("/p/notes.v2"), bmp, QStringLiteral("/p/notes.v2.bmp")},
        {QStringLiteral("/p/notes.v2"), png, QStringLiteral("/p/notes.v2.png")},
        {QStringLiteral("/p/shot 2024.05.01"), png, QStringLiteral("/p/shot 2024.05.01.png")},
        // Trailing dots are no part of the name written.
        {QStringLiteral("/p/clip."), png, QStringLiteral("/p/clip.png")},
        {QStringLiteral("/p/clip..."), jpeg, QStringLiteral("/p/clip.jpg")},
        // A name that already names an image format is kept, whatever the filter.
        {QStringLiteral("/p/clip.png"), jpeg, QStringLiteral("/p/clip.png")},
        {QStringLiteral("/p/clip.JPEG"), png, QStringLiteral("/p/clip.JPEG")},
        {QStringLiteral("/p/clip"), QStringLiteral("unknown"), QStringLiteral("/p/clip.png")},
        {QString(), png, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(SaveFileName::Settle(c.typed, c.filter), c.expected);
    }
}
