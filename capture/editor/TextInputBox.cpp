/*
 * Runs a transparent, frameless editor that sits one pixel inside the area it was opened over.
 * Open decides whether the box is sized by its text; after that each textChanged goes through
 * FitText, which resizes only in that mode, and Area converts the grown geometry back into the
 * picture's area. Area and FitText rest on the rectangle stored by Open.
 */
#include "capture/editor/TextInputBox.h"

#include <QFocusEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace capture {

TextInputBox::TextInputBox(QWidget* parent) : QTextEdit(parent) {
    setObjectName(QStringLiteral("textBox"));
    setFrameStyle(QFrame::NoFrame);
    setAcceptRichText(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled);
    // The committed text is drawn from the box's top-left corner; no margin keeps it in place.
    document()->setDocumentMargin(0);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    viewport()->setAutoFillBackground(false);
    resize(DesignerSize);
    connect(this, &QTextEdit::textChanged, this, &TextInputBox::FitText);
    hide();
}

void TextInputBox::SetTextColor(const QColor& color) {
    textColor = color;
    QTextCharFormat format;
    format.setForeground(color);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    // The merge recolours what is already typed; setTextColor below sets the format for what is
    // typed next.
    all.mergeCharFormat(format);
    setTextColor(color);
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void TextInputBox::Open(const QRect& area, int fontSize, const QColor& color) {
    area_ = area;
    const QRect r = area.adjusted(1, 1, -1, -1);
    // Up to 2 pixels in width or height counts as no area: 2 wide shrinks to 0, while 3 wide
    // leaves 1 and gives a fixed box. Set before clear(), whose textChanged can run FitText.
    growsWithText_ = r.isEmpty();
    // A box sized by its text keeps each line whole; one the user sized wraps at its width.
    setLineWrapMode(growsWithText_ ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    setGeometry(QRect(r.topLeft(), r.size().expandedTo(QSize(0, 0))));
    clear();
    const QFont boxFont(font().family(), fontSize);
    setFont(boxFont);
    setCurrentFont(boxFont);
    SetTextColor(color);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void TextInputBox::Close() {
    // Hidden first, so that the shrink FitText makes on clear() emits no AreaChanged.
    hide();
    clear();
}

QRect TextInputBox::Area() const {
    if (!growsWithText_ || toPlainText().isEmpty())
        return area_;
    // Undoes the one-pixel shrink of Open: a click at (10, 10) puts the box at (11, 11), and once
    // it is 30 x 16 the area is 32 x 18 at (10, 10).
    return area_.united(geometry().adjusted(-1, -1, 1, 1));
}

void TextInputBox::FitText() {
    if (!growsWithText_)
        return;
    const QRect opened = area_.adjusted(1, 1, -1, -1);
    QSize size = opened.size().expandedTo(QSize(0, 0));
    if (!toPlainText().isEmpty()) {
        // Room for the caret after the last character, so the line does not scroll.
        const QSize text(int(std::ceil(document()->idealWidth())) + cursorWidth() + 1,
                         int(std::ceil(document()->size().height())));
        // Never smaller than the opened size; with the text deleted the box returns to it.
        size = size.expandedTo(text);
    }
    if (size == this->size())
        return;
    resize(size);
    if (isVisible())
        emit AreaChanged();
}

void TextInputBox::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emit LostFocus();
}

} // namespace capture
