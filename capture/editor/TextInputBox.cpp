#include "capture/editor/TextInputBox.h"

#include <QFocusEvent>
#include <QTextCursor>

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
    resize(MinimumBoxSize);
    hide();
}

void TextInputBox::SetTextColor(const QColor& color) {
    textColor = color;
    QTextCharFormat format;
    format.setForeground(color);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
    setTextColor(color);
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void TextInputBox::Open(const QRect& area, int fontSize, const QColor& color) {
    const QRect r = area.adjusted(1, 1, -1, -1);
    setGeometry(QRect(r.topLeft(), r.size().expandedTo(MinimumBoxSize)));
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
    hide();
    clear();
}

void TextInputBox::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emit LostFocus();
}

} // namespace capture
