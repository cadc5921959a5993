#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace capture {

// Typed access to the capture core's embedded images. Each image is decoded once and shared.
class Resources {
public:
    // The image stored under the key (the resource's name); a null image for an unknown key.
    static const QImage& Image(const QString& key);
    // Drawing toolbar and style panel pictures (Line 32 x 32, Redo 15 x 14, the rest 16 x 16).
    static const QImage& Accept();
    static const QImage& Arrow();
    static const QImage& draw_convolve();
    static const QImage& Ellipse();
    static const QImage& Exit();
    static const QImage& Highlight16();
    static const QImage& Line();
    static const QImage& Rectangular();
    static const QImage& Redo();
    static const QImage& Save();
    static const QImage& Text();
    // The shutter sound: a WAV stream, 16-bit mono PCM at 11,025 Hz.
    static const QByteArray& camera();

    // The loupe's frame, 114 x 129: viewing area (9, 7, 98, 98), caption area (31, 113, 53, 10).
    static const QImage& Zoom();

    // The screen ruler's window icon, 16 x 16.
    static const QImage& Screen_Ruler_16();
    // The window finder's icon box while no search runs and while the finder is dragged, 32 x 32.
    static const QImage& FinderHome();
    static const QImage& FinderGone();
    // The finder's cursor, 32 x 32 black and white with its hot spot at (15, 15).
    static const QImage& Finder();

    // Hint of the protractor's and the colour picker's balloon.
    static QString ToolTipStartProtractor();

    // Texts of the capture core: the region editor's start balloon, whiteboard tip,
    // context-menu renderer name and message caption.
    static QString ScreenCapture();
    static QString ScreenClip();
    static QString SelectImageFirst();
    static QString ToolTipStartCapture();
    static QString ToolTipStartWhiteboard();
};

} // namespace capture
