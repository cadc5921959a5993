/*
 * Shows a countdown in a small frameless window and keeps its labels in step with a view model
 * that the form creates as its own child. Changes arrive by property name through PropertyChanged,
 * and one slot copies the named value into its label. The Cancel button and a plain Escape share
 * one handler, which ends a modal run with a result and otherwise closes the window. Nothing here
 * starts the countdown; that is left to the code that shows the window.
 */
#include "platform/tools/CountdownTimerForm.h"

#include "platform/mvvm/DelegateCommand.h"
#include "platform/tools/CountdownViewModel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace platform::tools {

CountdownTimerForm::CountdownTimerForm(QWidget* parent) : Form(parent, Qt::Tool | Qt::FramelessWindowHint) {
    // Created before InitializeComponent, which already reads Name and RemainingSeconds from it to
    // fill the labels.
    viewModel = new CountdownViewModel(this);
    InitializeComponent();
    connect(viewModel, &CountdownViewModel::PropertyChanged, this,
            &CountdownTimerForm::viewModel_PropertyChanged);
    connect(cancelButton, &QPushButton::clicked, this, &CountdownTimerForm::cancelButton_Click);
}

CountdownTimerForm::~CountdownTimerForm() = default;

void CountdownTimerForm::InitializeComponent() {
    setObjectName(QStringLiteral("countdownTimerForm"));
    setAttribute(Qt::WA_StyledBackground);

    countdownPage = new QWidget;
    countdownPage->setObjectName(QStringLiteral("countdownPage"));

    nameLabel = new QLabel(countdownPage);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setAlignment(Qt::AlignCenter);

    secondsLabel = new QLabel(QStringLiteral("0"), countdownPage);
    secondsLabel->setObjectName(QStringLiteral("secondsLabel"));
    secondsLabel->setAlignment(Qt::AlignCenter);
    QFont big = secondsLabel->font();
    big.setPointSizeF(big.pointSizeF() * 3.5);
    big.setBold(true);
    secondsLabel->setFont(big);

    unitLabel = new QLabel(tr("seconds left"), countdownPage);
    unitLabel->setObjectName(QStringLiteral("unitLabel"));
    unitLabel->setAlignment(Qt::AlignCenter);

    cancelButton = new QPushButton(tr("Cancel"), countdownPage);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addStretch();

    auto* pageLayout = new QVBoxLayout(countdownPage);
    pageLayout->addWidget(nameLabel);
    pageLayout->addWidget(secondsLabel, 1);
    pageLayout->addWidget(unitLabel);
    pageLayout->addLayout(buttons);

    tabControl = new QTabWidget(this);
    tabControl->setObjectName(QStringLiteral("tabControl"));
    tabControl->setDocumentMode(true);
    tabControl->setTabBarAutoHide(true); // one page needs no tabs
    tabControl->addTab(countdownPage, tr("Countdown"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->addWidget(tabControl);

    // PropertyChanged reports only later changes, so the first values are copied by hand. They
    // must be in place before the size hint below is taken.
    viewModel_PropertyChanged(QStringLiteral("Name"));
    viewModel_PropertyChanged(QStringLiteral("RemainingSeconds"));
    // A fixed size known at construction, so that callers can place the window before showing it.
    setFixedSize(sizeHint().expandedTo(QSize(200, 150)));
}

QWidget* CountdownTimerForm::CountdownPage() const {
    return countdownPage;
}

QWidget* CountdownTimerForm::CurrentPage() const {
    return tabControl->currentWidget();
}

void CountdownTimerForm::SetCurrentPage(QWidget* page) {
    // A widget that is not a page here, null included, has index -1 and leaves the current page as
    // it is.
    if (tabControl->indexOf(page) >= 0)
        tabControl->setCurrentWidget(page);
}

void CountdownTimerForm::OnShown() {
    Form::OnShown();
    cancelButton->setFocus();
}

void CountdownTimerForm::OnClosed() {
    Form::OnClosed();
    // A window closed early must not report the end of its countdown later.
    viewModel->CommandStopWatch().Execute();
}

void CountdownTimerForm::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape cancels; Shift+Escape, for example, goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancelButton_Click();
        return;
    }
    Form::keyPressEvent(event);
}

void CountdownTimerForm::paintEvent(QPaintEvent* event) {
    Form::paintEvent(event);
    // Borderless: a frame of our own keeps the window apart from what lies behind it.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline is drawn one pixel past the rectangle's width and height. In a window
    // 200 wide the adjusted width is 199, which puts the right edge on column 199, the last
    // visible one.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CountdownTimerForm::viewModel_PropertyChanged(const QString& name) {
    // The names must match the strings the view model passes to SetProperty. Others, such as
    // IsRunning, are ignored.
    if (name == QLatin1String("Name")) {
        nameLabel->setText(viewModel->Name());
        setWindowTitle(viewModel->Name().isEmpty() ? tr("Countdown") : viewModel->Name());
    } else if (name == QLatin1String("RemainingSeconds")) {
        secondsLabel->setText(QString::number(viewModel->RemainingSeconds()));
    }
}

void CountdownTimerForm::cancelButton_Click() {
    // A modal caller waits for a result, so it gets Cancel; without a modal run there is nobody to
    // hand one to.
    if (IsRunningModal())
        SetDialogResult(platform::forms::DialogResult::Cancel);
    else
        Close();
}

} // namespace platform::tools
