/*
 * Runs the xdotool program once per action and waits for it to exit, so actions keep their order.
 * Gestures are built from MoveTo and Button, which then run pending Qt events for up to 30 ms.
 */
#include "tests/support/Xdotool.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace testing_support::xdotool {

void Xdotool(const QStringList& arguments) {
    // A program that cannot start also gives a non-zero result. The expectation is not fatal, so
    // the test goes on.
    EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << arguments.join(' ').toStdString();
}

void MoveTo(QPoint p) {
    Xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
}

void Button(const char* action, int button) {
    Xdotool({QString::fromLatin1(action), QString::number(button)});
    QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
}

void Click(QPoint p, int button) {
    MoveTo(p);
    Button("click", button);
}

void DoubleClick(QPoint p) {
    MoveTo(p);
    // One run sends both clicks 80 ms apart.
    Xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
         QStringLiteral("80"), QStringLiteral("1")});
}

void Drag(QPoint from, QPoint to) {
    MoveTo(from);
    Button("mousedown");
    for (int i = 1; i <= 4; ++i)
        MoveTo(from + (to - from) * i / 4);
    Button("mouseup");
}

void Key(const QString& keys) {
    Xdotool({QStringLiteral("key"), keys});
}

} // namespace testing_support::xdotool
