#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace platform::forms {

// Hides a window into the notification area instead of minimising it (and, when asked, instead
// of closing it), and brings it back on request.
class TrayMinimizer : public QObject {
    Q_OBJECT

public:
    explicit TrayMinimizer(QWidget* window);

    bool HideOnMinimize = false;
    bool HideOnClose = false;

    // Brings back a window this minimiser hid; a window it did not hide is left alone.
    void RestoreWindow();
    bool IsInTray() const { return inTray_; }

signals:
    void MovedToTray();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveToTray();

    QPointer<QWidget> window_;
    bool inTray_ = false;
};

} // namespace platform::forms
