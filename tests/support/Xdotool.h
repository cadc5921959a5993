#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

// Real input for the X11 tests through xdotool, as a user's hand would give it. Each pointer
// step lets the application handle the events before the next one.
namespace testing_support::xdotool {

// Runs xdotool; a run that fails is a test failure.
void Xdotool(const QStringList& arguments);
void MoveTo(QPoint p);
// action: "mousedown", "mouseup" or "click".
void Button(const char* action, int button = 1);
void Click(QPoint p, int button = 1);
void DoubleClick(QPoint p);
// Press at from, move to to in four steps, release.
void Drag(QPoint from, QPoint to);
// A key or combination by xdotool's names ("Escape", "ctrl+z").
void Key(const QString& keys);

} // namespace testing_support::xdotool
