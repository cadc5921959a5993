#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

namespace shell {

// Typed access to the shell's embedded images, icons and texts. Every call looks the entry up anew
// and returns a new object, which the caller owns. Accessors are named after the keys: characters
// a name cannot hold become underscores, and a key that begins with a digit gets one in front.
class Resources {
public:
    Resources() = delete;

    // The image stored under the key; a null image for an unknown key.
    static QImage Image(const QString& key);
    // Every image key, in table order.
    static QStringList ImageKeys();

    // 16 x 16: tray entry: region capture.
    static QImage ScreenCapture_16();
    // 64 x 64: tray entry and tile: full-screen capture.
    static QImage _1336882722_Monitor();
    // 16 x 16: tray entry: ellipse capture.
    static QImage draw_ellipse();
    // 16 x 16: tray entry: webcam; webcam window: start-monitor button, small.
    static QImage Start_Monitor_16();
    // 16 x 16: tray entry: protractor.
    static QImage Protractor_16();
    // 16 x 16: tray entry: colour picker.
    static QImage color_picker();
    // 16 x 16: tray entry: screen ruler.
    static QImage Screen_Ruler_16();
    // 16 x 16: tray entry: magnifier.
    static QImage Magnifier_16();
    // 16 x 16: tray entry: brightness.
    static QImage Screen_Brightness_16();
    // 64 x 64: tray entry and tile: whiteboard.
    static QImage _1336986320_windows_users();
    // 16 x 16: tray entry: exit.
    static QImage Exit_16();
    // 64 x 64: tile: region capture.
    static QImage _1336882576_7_Image_capture();
    // 32 x 32: tile: delayed capture.
    static QImage Timer32();
    // 128 x 128: tile: webcam; webcam window: picture background.
    static QImage Camera_128();
    // 64 x 64: tile: protractor.
    static QImage applications_engineering_2();
    // 128 x 128: tile: colour picker.
    static QImage Color_Picker_128();
    // 48 x 48: tile: screen ruler.
    static QImage kruler();
    // 48 x 48: tile: magnifier.
    static QImage Magnifying_48();
    // 48 x 48: tile: brightness.
    static QImage _1336132477_Gnome_Weather_Clear_48();
    // 66 x 66: tile: help.
    static QImage Help_Metro_66();
    // 32 x 32: start-up window: Skip label.
    static QImage Skip_32();
    // 32 x 32: webcam window: start preview.
    static QImage Start_Preview_32();
    // 16 x 16: webcam window: start preview, small.
    static QImage Start_Preview_16();
    // 32 x 32: webcam window: pause preview.
    static QImage Pause_Preview_32();
    // 16 x 16: webcam window: pause preview, small.
    static QImage Pause_Preview_16();
    // 32 x 32: webcam window: stop preview.
    static QImage Stop_Preview_32();
    // 16 x 16: webcam window: stop preview, small.
    static QImage Stop_Preview_16();
    // 32 x 32: webcam window: start monitor.
    static QImage Start_Monitor_32();
    // 32 x 32: webcam window: device properties.
    static QImage Webcam_Properties_32();
    // 16 x 16: webcam window: device properties, small.
    static QImage Webcam_Properties_16();

    // The program icon: one 256 x 256 image.
    static QIcon app();
    // The tray icon: one 16 x 16 image.
    static QIcon notifyicon();

    // Shown by the webcam window when there is no video input device.
    static QString NoCamera();
    // Balloon text once the main window has been hidden into the notification area.
    static QString NotifyIconShowToolip();
    // Shown when the camera's property pages cannot be opened.
    static QString VideoDevicePropertyDisplayFail();
};

} // namespace shell
