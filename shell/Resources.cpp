#include "shell/Resources.h"

#include <QPixmap>

namespace shell {

QImage Resources::Image(const QString& key) {
    return QImage(QStringLiteral(":/shell/%1.png").arg(key));
}

QStringList Resources::ImageKeys() {
    return {
        QStringLiteral("ScreenCapture_16"),
        QStringLiteral("1336882722_Monitor"),
        QStringLiteral("draw_ellipse"),
        QStringLiteral("Start_Monitor_16"),
        QStringLiteral("Protractor_16"),
        QStringLiteral("color_picker"),
        QStringLiteral("Screen_Ruler_16"),
        QStringLiteral("Magnifier_16"),
        QStringLiteral("Screen_Brightness_16"),
        QStringLiteral("1336986320_windows_users"),
        QStringLiteral("Exit_16"),
        QStringLiteral("1336882576_7-Image capture"),
        QStringLiteral("Timer32"),
        QStringLiteral("Camera_128"),
        QStringLiteral("applications-engineering-2"),
        QStringLiteral("Color_Picker_128"),
        QStringLiteral("kruler"),
        QStringLiteral("Magnifying_48"),
        QStringLiteral("1336132477_Gnome-Weather-Clear-48"),
        QStringLiteral("Help_Metro_66"),
        QStringLiteral("Skip_32"),
        QStringLiteral("Start_Preview_32"),
        QStringLiteral("Start_Preview_16"),
        QStringLiteral("Pause_Preview_32"),
        QStringLiteral("Pause_Preview_16"),
        QStringLiteral("Stop_Preview_32"),
        QStringLiteral("Stop_Preview_16"),
        QStringLiteral("Start_Monitor_32"),
        QStringLiteral("Webcam_Properties_32"),
        QStringLiteral("Webcam_Properties_16"),
    };
}

QImage Resources::ScreenCapture_16() {
    return Image(QStringLiteral("ScreenCapture_16"));
}
QImage Resources::_1336882722_Monitor() {
    return Image(QStringLiteral("1336882722_Monitor"));
}
QImage Resources::draw_ellipse() {
    return Image(QStringLiteral("draw_ellipse"));
}
QImage Resources::Start_Monitor_16() {
    return Image(QStringLiteral("Start_Monitor_16"));
}
QImage Resources::Protractor_16() {
    return Image(QStringLiteral("Protractor_16"));
}
QImage Resources::color_picker() {
    return Image(QStringLiteral("color_picker"));
}
QImage Resources::Screen_Ruler_16() {
    return Image(QStringLiteral("Screen_Ruler_16"));
}
QImage Resources::Magnifier_16() {
    return Image(QStringLiteral("Magnifier_16"));
}
QImage Resources::Screen_Brightness_16() {
    return Image(QStringLiteral("Screen_Brightness_16"));
}
QImage Resources::_1336986320_windows_users() {
    return Image(QStringLiteral("1336986320_windows_users"));
}
QImage Resources::Exit_16() {
    return Image(QStringLiteral("Exit_16"));
}
QImage Resources::_1336882576_7_Image_capture() {
    return Image(QStringLiteral("1336882576_7-Image capture"));
}
QImage Resources::Timer32() {
    return Image(QStringLiteral("Timer32"));
}
QImage Resources::Camera_128() {
    return Image(QStringLiteral("Camera_128"));
}
QImage Resources::applications_engineering_2() {
    return Image(QStringLiteral("applications-engineering-2"));
}
QImage Resources::Color_Picker_128() {
    return Image(QStringLiteral("Color_Picker_128"));
}
QImage Resources::kruler() {
    return Image(QStringLiteral("kruler"));
}
QImage Resources::Magnifying_48() {
    return Image(QStringLiteral("Magnifying_48"));
}
QImage Resources::_1336132477_Gnome_Weather_Clear_48() {
    return Image(QStringLiteral("1336132477_Gnome-Weather-Clear-48"));
}
QImage Resources::Help_Metro_66() {
    return Image(QStringLiteral("Help_Metro_66"));
}
QImage Resources::Skip_32() {
    return Image(QStringLiteral("Skip_32"));
}
QImage Resources::Start_Preview_32() {
    return Image(QStringLiteral("Start_Preview_32"));
}
QImage Resources::Start_Preview_16() {
    return Image(QStringLiteral("Start_Preview_16"));
}
QImage Resources::Pause_Preview_32() {
    return Image(QStringLiteral("Pause_Preview_32"));
}
QImage Resources::Pause_Preview_16() {
    return Image(QStringLiteral("Pause_Preview_16"));
}
QImage Resources::Stop_Preview_32() {
    return Image(QStringLiteral("Stop_Preview_32"));
}
QImage Resources::Stop_Preview_16() {
    return Image(QStringLiteral("Stop_Preview_16"));
}
QImage Resources::Start_Monitor_32() {
    return Image(QStringLiteral("Start_Monitor_32"));
}
QImage Resources::Webcam_Properties_32() {
    return Image(QStringLiteral("Webcam_Properties_32"));
}
QImage Resources::Webcam_Properties_16() {
    return Image(QStringLiteral("Webcam_Properties_16"));
}

QIcon Resources::app() {
    return QIcon(QPixmap::fromImage(Image(QStringLiteral("app"))));
}
QIcon Resources::notifyicon() {
    return QIcon(QPixmap::fromImage(Image(QStringLiteral("notifyicon"))));
}

QString Resources::NoCamera() {
    return QStringLiteral("We could not find a web camera in your computer. Please check.");
}

QString Resources::NotifyIconShowToolip() {
    return QStringLiteral("Show \"Fennick\" by double click this icon");
}

QString Resources::VideoDevicePropertyDisplayFail() {
    return QStringLiteral(
        "Sorry, due to unexpected error, we are unable to show the properties of the selected camera.");
}

} // namespace shell
