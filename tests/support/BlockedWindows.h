/*
 * Watches every event that passes through the application and keeps the set of windows that a
 * modal one blocks at the moment, for a test to ask about by widget.
 */
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSet>
#include <QWidget>
#include <QWindow>

namespace testing_support {

// The windows Qt tells that a modal window keeps input from them.
class BlockedWindows : public QObject {
public:
    BlockedWindows() { QCoreApplication::instance()->installEventFilter(this); }
    ~BlockedWindows() override { QCoreApplication::instance()->removeEventFilter(this); }
    // A widget without a window of its own gives a null handle, which is never in the set: the
    // answer is false.
    bool IsBlocked(const QWidget& w) const { return blocked_.contains(w.windowHandle()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->isWindowType() && event->type() == QEvent::WindowBlocked)
            blocked_.insert(watched);
        else if (watched->isWindowType() && event->type() == QEvent::WindowUnblocked)
            blocked_.remove(watched);
        // False passes the event on, so watching does not alter what the application receives.
        return false;
    }

private:
    QSet<QObject*> blocked_;
};

} // namespace testing_support
