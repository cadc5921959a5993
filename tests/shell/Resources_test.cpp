/*
 * Checks the images, icons and texts that Resources hands out. One table pairs each image key with
 * its edge length and accessor; walking it compares the accessor with the lookup by key, and the
 * same keys must then equal the published key list. Further tests show that callers cannot disturb
 * one another's images and pin the icon sizes and texts.
 */
#include "shell/Resources.h"

#include <gtest/gtest.h>

using shell::Resources;

TEST(ShellResources, EveryImageIsThereAtItsSize) {
    struct Case {
        const char* key;
        int size;
        // Pairs a key with its function, because a key need not be a C++ name: "1336882576_7-Image
        // capture" is reached through _1336882576_7_Image_capture.
        QImage (*accessor)();
    };
    // The order counts, as the keys are compared with ImageKeys() as a list. A new image needs a
    // row at its place in that list.
    const Case cases[] = {
        {"ScreenCapture_16", 16, &Resources::ScreenCapture_16},
        {"1336882722_Monitor", 64, &Resources::_1336882722_Monitor},
        {"draw_ellipse", 16, &Resources::draw_ellipse},
        {"Start_Monitor_16", 16, &Resources::Start_Monitor_16},
        {"Protractor_16", 16, &Resources::Protractor_16},
        {"color_picker", 16, &Resources::color_picker},
        {"Screen_Ruler_16", 16, &Resources::Screen_Ruler_16},
        {"Magnifier_16", 16, &Resources::Magnifier_16},
        {"Screen_Brightness_16", 16, &Resources::Screen_Brightness_16},
        {"1336986320_windows_users", 64, &Resources::_1336986320_windows_users},
        {"Exit_16", 16, &Resources::Exit_16},
        {"1336882576_7-Image capture", 64, &Resources::_1336882576_7_Image_capture},
        {"Timer32", 32, &Resources::Timer32},
        {"Camera_128", 128, &Resources::Camera_128},
        {"applications-engineering-2", 64, &Resources::applications_engineering_2},
        {"Color_Picker_128", 128, &Resources::Color_Picker_128},
        {"kruler", 48, &Resources::kruler},
        {"Magnifying_48", 48, &Resources::Magnifying_48},
        {"1336132477_Gnome-Weather-Clear-48", 48, &Resources::_1336132477_Gnome_Weather_Clear_48},
        {"Help_Metro_66", 66, &Resources::Help_Metro_66},
        {"Skip_32", 32, &Resources::Skip_32},
        {"Start_Preview_32", 32, &Resources::Start_Preview_32},
        {"Start_Preview_16", 16, &Resources::Start_Preview_16},
        {"Pause_Preview_32", 32, &Resources::Pause_Preview_32},
        {"Pause_Preview_16", 16, &Resources::Pause_Preview_16},
        {"Stop_Preview_32", 32, &Resources::Stop_Preview_32},
        {"Stop_Preview_16", 16, &Resources::Stop_Preview_16},
        {"Start_Monitor_32", 32, &Resources::Start_Monitor_32},
        {"Webcam_Properties_32", 32, &Resources::Webcam_Properties_32},
        {"Webcam_Properties_16", 16, &Resources::Webcam_Properties_16},
    };
    QStringList keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        keys << QString::fromLatin1(c.key);
        const QImage image = c.accessor();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(c.size, c.size));
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(Resources::Image(QString::fromLatin1(c.key)), image);
        // Counts fully opaque pixels, so an image of the right size that is entirely transparent
        // gives 0 and fails.
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) == 255;
        EXPECT_GT(opaque, 0) << "something is drawn";
    }
    EXPECT_EQ(Resources::ImageKeys(), keys);
    // An unknown key yields a null image, which callers can test for.
    EXPECT_TRUE(Resources::Image(QStringLiteral("NoSuchKey")).isNull());
}

TEST(ShellResources, EachCallGivesItsOwnImage) {
    QImage first = Resources::Camera_128();
    const QImage second = Resources::Camera_128();
    // The middle of the 128 pixel image serves as the sample.
    const QRgb before = second.pixel(64, 64);
    // Paints over one image and then releases it. The other image and a fresh call must keep their
    // pixel, which they would not if all shared one writable buffer.
    first.fill(Qt::red);
    first = QImage();
    EXPECT_EQ(second.pixel(64, 64), before);
    EXPECT_EQ(Resources::Camera_128().pixel(64, 64), before);
}

TEST(ShellResources, IconsAndTexts) {
    const QIcon app = Resources::app();
    const QIcon tray = Resources::notifyicon();
    ASSERT_FALSE(app.isNull());
    ASSERT_FALSE(tray.isNull());
    // Each icon holds exactly one size; other sizes are left to scaling.
    EXPECT_EQ(app.availableSizes(), QList<QSize>{QSize(256, 256)});
    EXPECT_EQ(tray.availableSizes(), QList<QSize>{QSize(16, 16)});
    // The texts are compared in full, so a change of wording has to be made here as well.
    EXPECT_EQ(Resources::NoCamera(),
              QStringLiteral("We could not find a web camera in your computer. Please check."));
    EXPECT_EQ(Resources::NotifyIconShowToolip(),
              QStringLiteral("Show \"Fennick\" by double click this icon"));
    EXPECT_EQ(Resources::VideoDevicePropertyDisplayFail(),
              QStringLiteral("Sorry, due to unexpected error, we are unable to show the properties of the "
                             "selected camera."));
}
