#include "capture/tools/AutoScrollForm.h"

#include "platform/x11/WindowHelper.h"

#include <QScrollBar>
#include <QTextEdit>

namespace capture {

namespace {

QString FixedText() {
    QString text;
    for (int i = 1; i <= 40; ++i)
        text += QStringLiteral("<p>Line %1 of the scrolling text: the box moves down by itself until "
                               "it reaches the end.</p>")
                    .arg(i);
    return text;
}

} // namespace

AutoScrollForm::AutoScrollForm(QWidget* parent) : Form(parent) {
    InitializeComponent();
    scrollTimer.setInterval(kScrollIntervalMs);
    connect(&scrollTimer, &QTimer::timeout, this, &AutoScrollForm::ScrollTick);
    scrollTimer.start();
}

AutoScrollForm::~AutoScrollForm() = default;

void AutoScrollForm::InitializeComponent() {
    richTextBox = new QTextEdit(this);
    richTextBox->setObjectName("richTextBox");
    richTextBox->setGeometry(12, 24, 268, 116);
    richTextBox->setHtml(FixedText());
    resize(292, 160);
    setWindowTitle(tr("Scrolling text"));
}

bool AutoScrollForm::SetForegroundWindow(QWidget* window) {
    return platform::x11::WindowHelper::ForceForeground(window);
}

void AutoScrollForm::ScrollTick() {
    if (ended_)
        return;
    // The timer runs from construction, but a box that has never been shown has no scroll range
    // yet: ticks before the first show (or while hidden) would find a false end.
    if (!richTextBox->isVisible())
        return;
    QScrollBar* bar = richTextBox->verticalScrollBar();
    int position = bar->value();
    if (position < bar->maximum()) {
        ++position;
    } else {
        ended_ = true;
        scrollTimer.stop();
        emit ScrollEnded();
    }
    bar->setValue(position);
}

void AutoScrollForm::OnClosed() {
    scrollTimer.stop();
}

} // namespace capture
