#pragma once

#include <QWidget>
#include <initializer_list>

class QCloseEvent;
class QEventLoop;
class QKeyEvent;
class QShowEvent;

namespace platform::forms {

enum class DialogResult { None, OK, Cancel };

// A top-level window that can run modally with its own event loop and end with a dialog result.
// The loop ends when the form closes or is destroyed, not when it is merely hidden, so a form may
// hide itself while it asks the user something and show itself again.
class Form : public QWidget {
    Q_OBJECT

public:
    explicit Form(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~Form() override;

    // Shows the form modal to its owner chain (a form without an owner blocks no other window)
    // and returns once it has closed. A form closed without a result (by the window manager) ends
    // with Cancel. A second call while running returns None.
    platform::forms::DialogResult ShowDialog();
    // Stores the result; while the form runs modally this also closes it.
    void SetDialogResult(platform::forms::DialogResult result);
    platform::forms::DialogResult DialogResult() const { return result_; }
    bool IsRunningModal() const { return loop_ != nullptr; }
    void Close();

signals:
    // Emitted after a close has been accepted and OnClosed has run.
    void Closed();

protected:
    // The first step of a derived form's destructor. ~QWidget hides a shown window only after the
    // derived parts are gone, and hiding moves the focus out of a child, whose notices would then
    // reach slots of a half-destroyed form; children destroyed later may still notify too. So
    // every signal of the window's children and of the given objects (with theirs) is blocked,
    // and the window is hidden while all of it still exists. Outside objects that the form
    // listens to but does not own are to be disconnected by the form itself.
    void Retire(std::initializer_list<QObject*> owned = {});

    // Runs once, queued after the first show, when the window is on screen.
    virtual void OnShown() {}
    // Runs after a close has been accepted.
    virtual void OnClosed() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Return and Enter press the focused push button, else the form's enabled default button,
    // as in a dialog: outside one a push button ignores them. Overrides call the base for keys
    // they leave.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void StoreResult(platform::forms::DialogResult result);

    platform::forms::DialogResult result_ = platform::forms::DialogResult::None;
    QEventLoop* loop_ = nullptr;
    // The running ShowDialog's copy of the result, which outlives a form destroyed in its loop.
    platform::forms::DialogResult* runResult_ = nullptr;
    bool shownOnce_ = false;
};

} // namespace platform::forms
