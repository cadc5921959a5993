#include "capture/Resources.h"

#include <QFile>
#include <QHash>

namespace capture {

const QImage& Resources::Image(const QString& key) {
    static QHash<QString, QImage> cache;
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, QImage(QStringLiteral(":/capture/%1.png").arg(key)));
    return *it;
}

const QImage& Resources::Accept() { return Image(QStringLiteral("Accept")); }
const QImage& Resources::Arrow() { return Image(QStringLiteral("Arrow")); }
const QImage& Resources::draw_convolve() { return Image(QStringLiteral("draw_convolve")); }
const QImage& Resources::Ellipse() { return Image(QStringLiteral("Ellipse")); }
const QImage& Resources::Exit() { return Image(QStringLiteral("Exit")); }
const QImage& Resources::Highlight16() { return Image(QStringLiteral("Highlight16")); }
const QImage& Resources::Line() { return Image(QStringLiteral("Line")); }
const QImage& Resources::Rectangular() { return Image(QStringLiteral("Rectangular")); }
const QImage& Resources::Redo() { return Image(QStringLiteral("Redo")); }
const QImage& Resources::Save() { return Image(QStringLiteral("Save")); }
const QImage& Resources::Text() { return Image(QStringLiteral("Text")); }

const QByteArray& Resources::camera() {
    static const QByteArray bytes = [] {
        QFile file(QStringLiteral(":/capture/camera.wav"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return bytes;
}

const QImage& Resources::Zoom() { return Image(QStringLiteral("Zoom")); }
const QImage& Resources::Screen_Ruler_16() { return Image(QStringLiteral("Screen_Ruler_16")); }
const QImage& Resources::FinderHome() { return Image(QStringLiteral("FinderHome")); }
const QImage& Resources::FinderGone() { return Image(QStringLiteral("FinderGone")); }
const QImage& Resources::Finder() { return Image(QStringLiteral("Finder")); }
QString Resources::ToolTipStartProtractor() { return QStringLiteral("Click mouse left button to start, Right Click to exit."); }

QString Resources::ScreenCapture() { return QStringLiteral("Screen Capture"); }
QString Resources::ScreenClip() { return QStringLiteral("Screen Clip"); }
QString Resources::SelectImageFirst() { return QStringLiteral("Please select Image first"); }
QString Resources::ToolTipStartCapture() { return QStringLiteral("Tip: Click and drag over an area or single click on a window.\r\nHold control for a whole window."); }
QString Resources::ToolTipStartWhiteboard() { return QStringLiteral("Choose a tool to start whiteboard."); }

} // namespace capture
