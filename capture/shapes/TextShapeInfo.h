#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace capture {

// What a text annotation shows: written by the editor when text input ends.
class TextShapeInfo {
public:
    TextShapeInfo() = default;
    TextShapeInfo(const QString& text, const QFont& font, const QRect& bounds);

    const QString& Text() const { return text; }
    void SetText(const QString& value) { text = value; }
    const QFont& Font() const { return font; }
    void SetFont(const QFont& value) { font = value; }
    // The text's layout rectangle.
    const QRect& Bounds() const { return bounds; }
    void SetBounds(const QRect& value) { bounds = value; }
    // Set once the text box has been written into the shape.
    bool Committed() const { return committed; }
    void SetCommitted(bool value) { committed = value; }

private:
    QString text;
    QFont font;
    QRect bounds;
    bool committed = false;
};

} // namespace capture
