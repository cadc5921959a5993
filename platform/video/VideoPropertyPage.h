#pragma once

#include "platform/Status.h"

#include <QString>

class QDialog;
class QWidget;

namespace platform::video {

class Capture;

// One settings dialog of an open capture: the device's own controls (sliders, check boxes,
// menus), or its picture formats. Changes reach the device as the user makes them.
class VideoPropertyPage {
public:
    enum class Kind { Controls, Formats };

    VideoPropertyPage(Capture* capture, Kind kind) : capture_(capture), kind_(kind) {}

    Kind PageKind() const { return kind_; }
    QString Name() const;
    // The dialog, owned by owner; null with the reason when the device has nothing to show.
    QDialog* CreateDialog(QWidget* owner, QString* error) const;
    // Shows the dialog modally and returns when the user has closed it.
    platform::Status Show(QWidget* owner) const;

private:
    QDialog* ControlsDialog(QWidget* owner, QString* error) const;
    QDialog* FormatsDialog(QWidget* owner, QString* error) const;

    Capture* capture_;
    Kind kind_;
};

} // namespace platform::video
