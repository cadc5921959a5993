#include "shell/MainForm.h"

#include "platform/mvvm/ComponentTag.h"

#include <QAction>
#include <QWidget>

namespace shell {

QString MainForm::DelayItemName(int seconds) {
    return QStringLiteral("delayedCapture%1").arg(seconds);
}

void MainForm::AddDelayMenuItems(QWidget& items, const std::function<void(QAction*)>& onClick) {
    for (const int seconds : CaptureDelays) {
        auto* item = new QAction(QStringLiteral("%1 seconds").arg(seconds), &items);
        item->setObjectName(DelayItemName(seconds));
        platform::mvvm::ComponentTag::Set(item, qint32(seconds));
        QObject::connect(item, &QAction::triggered, item, [item, onClick] {
            if (onClick)
                onClick(item);
        });
        items.addAction(item);
    }
}

} // namespace shell
