#pragma once

#include "platform/forms/Form.h"

class QKeyEvent;
class QLabel;
class QPaintEvent;
class QPushButton;
class QTabWidget;

namespace platform::tools {

class CountdownViewModel;

// A small borderless window that shows a countdown: its name, the seconds left in large digits
// and a Cancel button. Closing it before the time is up (Cancel, Escape, the window manager)
// ends its dialog with Cancel and stops the countdown. Whoever shows it decides what the end
// of the countdown does, through the view model's Elapsed.
class CountdownTimerForm : public platform::forms::Form {
    Q_OBJECT
public:
    explicit CountdownTimerForm(QWidget* parent = nullptr);
    ~CountdownTimerForm() override;

    [[nodiscard]] CountdownViewModel& ViewModel() const { return *viewModel; }

    // The pages of the tab control: the countdown is the only one.
    [[nodiscard]] QWidget* CountdownPage() const;
    [[nodiscard]] QWidget* CurrentPage() const;
    void SetCurrentPage(QWidget* page);

protected:
    void OnShown() override;
    void OnClosed() override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void InitializeComponent();
    void viewModel_PropertyChanged(const QString& name);
    void cancelButton_Click();

    CountdownViewModel* viewModel = nullptr;
    QTabWidget* tabControl = nullptr;
    QWidget* countdownPage = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* secondsLabel = nullptr;
    QLabel* unitLabel = nullptr;
    QPushButton* cancelButton = nullptr;
};

} // namespace platform::tools
