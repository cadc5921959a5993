#include "platform/app/ApplicationHelper.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace platform::app {

QString ApplicationHelper::ProductName() {
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

void ApplicationHelper::Shutdown() {
    // Innermost modal run first: closing it ends its loop once control gets back there.
    QList<QWidget*> done;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (done.contains(modal))
            break;
        done.append(modal);
        modal->close();
    }
    // Then the windows on screen, and last those open but kept off it: a main window that only
    // hosts the tray icon goes when everything it started has gone.
    QList<QPointer<QWidget>> onScreen, offScreen;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() == Qt::Desktop)
            continue;
        (w->testAttribute(Qt::WA_DontShowOnScreen) ? offScreen : onScreen).append(w);
    }
    for (const auto* list : {&onScreen, &offScreen})
        for (const QPointer<QWidget>& w : *list)
            if (w && w->isVisible())
                w->close();
    // exit, not quit: quit asks the windows again and may be refused.
    QCoreApplication::exit(0);
}

} // namespace platform::app
