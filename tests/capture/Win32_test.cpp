/*
 * Checks the small native helpers by value: packing and splitting of words, rectangle size and its
 * text, command-line arguments and shortened paths. Plain inputs go in and results are compared
 * directly, so no test depends on another or on any window. The last test calls the window queries
 * with no X server to answer them and expects empty results.
 */
#include "capture/finder/WindowFinderForm.h"
#include "capture/native/Win32.h"

#include <gtest/gtest.h>

using capture::Win32;

TEST(Win32, WordAndByteHelpersPackAndUnpackWithSignedHalves) {
    EXPECT_EQ(Win32::MakeWord(0x34, 0x12), 0x1234);
    EXPECT_EQ(Win32::LoByte(0x1234), 0x34);
    EXPECT_EQ(Win32::HiByte(0x1234), 0x12);
    EXPECT_EQ(Win32::MakeLong(0x5678, 0x1234), 0x12345678);
    EXPECT_EQ(Win32::MakeLong(-1, 0), 0x0000ffff) << "only the low 16 bits of each half count";
    EXPECT_EQ(Win32::LoWord(0x12345678), 0x5678);
    EXPECT_EQ(Win32::HiWord(0x12345678), 0x1234);
    // A half is read as a signed 16-bit number, so 0xffff comes back as -1 and not as 65535.
    EXPECT_EQ(Win32::HiWord(std::int32_t(0xffff0000u)), -1);
    EXPECT_EQ(Win32::LoWord(0x0000ffff), -1);
}

TEST(Win32, RectangleSizeAndTheFindersTextOfIt) {
    const Win32::RECT r{10, 20, 110, 70};
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    // Size first, then left, top, right and bottom.
    EXPECT_EQ(capture::WindowFinderForm::RectangleText(r),
              QStringLiteral("100 x 50 at (10, 20) - (110, 70)"));
}

TEST(Win32, CommandLineArgumentsAndCompactedPaths) {
    EXPECT_EQ(Win32::GetPathArgs(QStringLiteral("viewer -a b")), QStringLiteral("-a b"));
    // The quotes keep the space inside the program's path from ending it; the arguments start
    // after the closing quote.
    EXPECT_EQ(Win32::GetPathArgs(QStringLiteral("\"/opt/my viewer\" file.png")), QStringLiteral("file.png"));
    EXPECT_EQ(Win32::GetPathArgs(QStringLiteral("viewer")), QString());

    struct Case {
        const char* path;
        unsigned maxLength;
        const char* expected;
    };
    // The length counts one place beyond the text. The 16 characters of the first path therefore
    // need 17, and with 16 the result may have 15, which "/home/.../a.png" fills exactly.
    const Case cases[] = {
        {"/home/user/a.png", 17, "/home/user/a.png"}, // fits with its end
        {"/home/user/a.png", 16, "/home/.../a.png"},  // one too long: the start gives way
        {"/home/user/pictures/a.png", 10, ".../a.png"},
        {"/home/user/long-name.png", 8, "long..."}, // the last component alone is too long
        {"/home/user/a.png", 3, ""},                // not even the dots fit
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QString compact = Win32::CompactPath(QString::fromLatin1(c.path), c.maxLength);
        EXPECT_EQ(compact, QString::fromLatin1(c.expected));
        EXPECT_LT(compact.size(), qsizetype(std::max(c.maxLength, 1u)));
    }
}

TEST(Win32, WithoutAnXServerThereIsNoWindow) {
    // Filled with values other than zero, so that a rectangle left alone can be told from one that
    // was cleared.
    Win32::RECT r{1, 2, 3, 4};
    EXPECT_EQ(Win32::WindowFromPoint(QPoint(5, 5)), 0u);
    EXPECT_FALSE(Win32::GetWindowRect(1234, r));
    EXPECT_EQ(r.left, 1) << "left as it was";
    EXPECT_EQ(Win32::GetWindowText(1234, 256), QString());
    EXPECT_EQ(Win32::GetParent(1234), 0u);
    EXPECT_EQ(Win32::GetForegroundWindow(), 0u);
}
