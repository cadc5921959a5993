#pragma once

#include <QIcon>
#include <QPointer>
#include <QWidget>

namespace platform::app {

// What every window of a program reaches through its application context: the program's icon
// and its main window. A program derives its own context and gives it a Default().
class AppContextCommon {
public:
    virtual ~AppContextCommon() = default;

    const QIcon& ApplicationIcon() const { return applicationIcon_; }
    void SetApplicationIcon(const QIcon& icon) { applicationIcon_ = icon; }

    QWidget* MainForm() const { return mainForm_; }
    void SetMainForm(QWidget* form) { mainForm_ = form; }

private:
    QIcon applicationIcon_;
    QPointer<QWidget> mainForm_;
};

} // namespace platform::app
