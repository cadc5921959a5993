#pragma once

#include <QImage>
#include <QString>

namespace capture {

// Typed access to the capture core's embedded images. Each image is decoded once and shared.
class Resources {
public:
    // The image stored under the key (the resource's name); a null image for an unknown key.
    static const QImage& Image(const QString& key);

    // The screen ruler's window icon, 16 x 16.
    static const QImage& Screen_Ruler_16();
};

} // namespace capture
