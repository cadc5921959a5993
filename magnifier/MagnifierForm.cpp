#include "magnifier/MagnifierForm.h"

#include "magnifier/LayoutManager.h"
#include "magnifier/ModeNames.h"
#include "magnifier/OptionFilters.h"
#include "magnifier/PointerSnapshot.h"
#include "magnifier/Resources.h"
#include "magnifier/Settings.h"
#include "magnifier/SystemDesktopQueries.h"
#include "magnifier/WindowPlacement.h"
#include "magnifier/X11ScreenSource.h"
#include "platform/forms/MessageHelper.h"
#include "platform/forms/TrayIcon.h"
#include "platform/x11/NativeWindows.h"
#include "platform/x11/WindowDecorations.h"

#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidgetAction>
#include <cmath>

namespace magnifier {

namespace {

constexpr int kDefaultRefreshMs = 100;
constexpr int kBalloonMs = 2000;
constexpr QSize kBuiltClientSize(292, 266);
constexpr QSize kDefaultModeSize(300, 300);
constexpr double kBuiltOpacity = 0.5;

// No title bar until detached: a resizable border only. A tool window, kept off taskbars too.
constexpr Qt::WindowFlags kAttachedFlags = Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint;
constexpr Qt::WindowFlags kDetachedFlags = Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

QString BalloonTitle() {
    return MagnifierForm::tr("Magnifier");
}

// The stored opacity: 0 transparent, 1 opaque (the declared default), 2 to 100 a percentage.
double OpacityFromStored(int stored) {
    if (stored == 0)
        return 0.0;
    if (stored < 0 || stored == 1 || stored > 100)
        return 1.0;
    return stored / 100.0;
}

int OpacityToStored(double opacity) {
    const int percent = int(std::lround(opacity * 100));
    if (percent >= 100)
        return 1;
    if (percent <= 0)
        return 0;
    return percent == 1 ? 2 : percent; // one percent would read as opaque
}

} // namespace

MagnifierForm::MagnifierForm() : MagnifierForm(Services{}) {}

MagnifierForm::MagnifierForm(Services services)
    : Form(nullptr, kAttachedFlags), desktop_(std::move(services.desktop)),
      screen_(std::move(services.screen)), notifyMenu_(std::move(services.tray)),
      settings_(services.settings ? *services.settings : Settings::Default()),
      messages_(services.messages ? *services.messages : platform::forms::MessageHelper::Default()),
      raise_(std::move(services.raise)) {
    if (!desktop_)
        desktop_ = std::make_unique<SystemDesktopQueries>();
    if (!screen_)
        screen_ = std::make_unique<X11ScreenSource>();
    if (!notifyMenu_)
        notifyMenu_ = platform::forms::TrayIcon::Create();
    pointer_ = std::make_unique<PointerSnapshot>(*desktop_);
    setAttribute(Qt::WA_DeleteOnClose);
    // The content is painted whole by each tick: nothing for Qt to clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    InitializeComponent();
}

MagnifierForm::~MagnifierForm() {
    // The menu goes with the window; the tray icon must not point at it meanwhile.
    if (notifyMenu_) {
        notifyMenu_->SetVisible(false);
        notifyMenu_->SetContextMenu(nullptr);
    }
    delete contextNotifyMenu_;
}

QLineEdit* MagnifierForm::AddTextBox(QMenu* menu, const char* name, const QString& text) {
    auto* holder = new QWidget(menu);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* box = new QLineEdit(text, holder);
    box->setObjectName(QLatin1String(name));
    box->setFixedWidth(100);
    layout->addWidget(box);
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(holder);
    menu->addAction(action);
    return box;
}

QAction* MagnifierForm::AddCheckEntry(QMenu* menu, const char* name, const QString& text) {
    QAction* entry = menu->addAction(text);
    entry->setObjectName(QLatin1String(name));
    entry->setCheckable(true);
    return entry;
}

void MagnifierForm::InitializeComponent() {
    setWindowIcon(Resources::FormIcon());
    setWindowTitle(QString());
    resize(kBuiltClientSize);
    setWindowOpacity(kBuiltOpacity);

    timerRefresh_ = new QTimer(this);
    timerRefresh_->setObjectName(QStringLiteral("timerRefresh"));
    timerRefresh_->setInterval(kDefaultRefreshMs);

    // Not a child of the window: a menu parented to a hidden window would not pop up.
    contextNotifyMenu_ = new QMenu();
    contextNotifyMenu_->setObjectName(QStringLiteral("contextNotifyMenu"));

    colorGroup_ = new QActionGroup(contextNotifyMenu_);
    itmNormal_ = AddCheckEntry(contextNotifyMenu_, "itmNormal", tr("Normal colours"));
    itmGrayscale_ = AddCheckEntry(contextNotifyMenu_, "itmGrayscale", tr("Grayscale"));
    itmInvertColors_ = AddCheckEntry(contextNotifyMenu_, "itmInvertColors", tr("Inverted colours"));
    for (QAction* entry : {itmNormal_, itmGrayscale_, itmInvertColors_})
        colorGroup_->addAction(entry);
    itmNormal_->setChecked(true);
    contextNotifyMenu_->addSeparator()->setObjectName(QStringLiteral("ToolStripSeparator1"));

    auto submenu = [this](const char* entryName, const char* menuName, const QString& caption) {
        QMenu* menu = contextNotifyMenu_->addMenu(caption);
        menu->setObjectName(QLatin1String(menuName));
        menu->menuAction()->setObjectName(QLatin1String(entryName));
        return menu;
    };
    // The opacity and size entries are captioned with their settings keys.
    itmOpacity_ =
        AddTextBox(submenu("OpacityToolStripMenuItem", "contextOpacityMenu", QStringLiteral("Opacity")),
                   "itmOpacity", OptionFilters::NumberResetText());
    itmZoom_ = AddTextBox(submenu("ZoomToolStripMenuItem", "contextZoomMenu", tr("Zoom")), "itmZoom",
                          OptionFilters::ZoomInitialText());
    itmZoom_->setToolTip(tr("Magnification, from 1 to 100"));
    itmRefreshDelay_ =
        AddTextBox(submenu("RefreshToolStripMenuItem", "contextRefreshMenu", tr("Refresh (ms)")),
                   "itmRefreshDelay", OptionFilters::NumberResetText());
    itmHotkey_ = AddTextBox(submenu("HotkeyToolStripMenuItem", "contextHotkeyMenu", tr("Hotkey")),
                            "itmHotkey", tr("None"));
    itmHotkey_->setReadOnly(true);
    contextNotifyMenu_->addSeparator()->setObjectName(QStringLiteral("ToolStripSeparator2"));

    QMenu* sizeMenu = submenu("SizeToolStripMenuItem", "contextSizeMenu", QStringLiteral("Size"));
    sizeGroup_ = new QActionGroup(sizeMenu);
    itmSizeCustom_ = AddCheckEntry(sizeMenu, "itmSizeCustom", tr("Custom"));
    itmSizeCustom_->setToolTip(tr("The size the window had when the magnifier last closed"));
    itmSizeDefault_ = AddCheckEntry(sizeMenu, "itmSizeDefault", tr("Default"));
    itmSizeVertical_ = AddCheckEntry(sizeMenu, "itmSizeVertical", tr("Vertical strip"));
    itmSizeHorizontal_ = AddCheckEntry(sizeMenu, "itmSizeHorizontal", tr("Horizontal strip"));
    for (QAction* entry : {itmSizeCustom_, itmSizeDefault_, itmSizeVertical_, itmSizeHorizontal_})
        sizeGroup_->addAction(entry);
    sizeMenu->setToolTipsVisible(true);
    itmSizeCustom_->setChecked(true);

    itmLockedCursorMode_ = AddCheckEntry(contextNotifyMenu_, "itmLockedCursorMode", tr("Locked pointer"));
    itmLockedCursorMode_->setToolTip(tr("Keeps the pointer at the centre of the view"));
    itmDetach_ = AddCheckEntry(contextNotifyMenu_, "itmDetach", tr("Detach"));
    itmHide_ = AddCheckEntry(contextNotifyMenu_, "itmHide", tr("Hide"));
    contextNotifyMenu_->addSeparator()->setObjectName(QStringLiteral("ToolStripSeparator3"));
    itmExit_ = contextNotifyMenu_->addAction(tr("Exit"));
    itmExit_->setObjectName(QStringLiteral("itmExit"));
    contextNotifyMenu_->setToolTipsVisible(true);

    notifyMenu_->SetIcon(Resources::NotifyIcon());
    notifyMenu_->SetToolTip(BalloonTitle());
    notifyMenu_->SetContextMenu(contextNotifyMenu_);
    notifyMenu_->SetVisible(true);

    connect(timerRefresh_, &QTimer::timeout, this, [this] { timerRefresh_Tick(); });
    connect(itmNormal_, &QAction::triggered, this, [this] { SelectColorMode(ColorMode::Normal); });
    connect(itmGrayscale_, &QAction::triggered, this, [this] { SelectColorMode(ColorMode::Grayscale); });
    connect(itmInvertColors_, &QAction::triggered, this, [this] { SelectColorMode(ColorMode::Invert); });
    connect(itmZoom_, &QLineEdit::textChanged, this, [this] { itmZoom_TextChanged(); });
    connect(itmRefreshDelay_, &QLineEdit::textChanged, this, [this] { itmRefreshDelay_TextChanged(); });
    connect(itmOpacity_, &QLineEdit::textChanged, this, [this] { itmOpacity_TextChanged(); });
    itmZoom_->installEventFilter(this);
    itmHotkey_->installEventFilter(this);
    connect(itmSizeCustom_, &QAction::triggered, this, [this] { itmSizeCustom_Click(); });
    connect(itmSizeDefault_, &QAction::triggered, this, [this] { itmSizeDefault_Click(); });
    connect(itmSizeVertical_, &QAction::triggered, this, [this] { itmSizeVertical_Click(); });
    connect(itmSizeHorizontal_, &QAction::triggered, this, [this] { itmSizeHorizontal_Click(); });
    connect(itmDetach_, &QAction::toggled, this, [this](bool checked) { itmDetach_CheckedChanged(checked); });
    connect(itmHide_, &QAction::toggled, this, [this](bool checked) { itmHide_CheckedChanged(checked); });
    connect(itmExit_, &QAction::triggered, this, [this] { Exit(); });
    WatchScreens();

    timerRefresh_->start();
}

void MagnifierForm::WatchScreens() {
    // Queued: the monitor list is settled only once the platform's notice has been handled.
    const auto watch = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, &MagnifierForm::OnScreensChanged,
                Qt::QueuedConnection);
    };
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this, watch](QScreen* screen) {
        watch(screen);
        QTimer::singleShot(0, this, &MagnifierForm::OnScreensChanged);
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &MagnifierForm::OnScreensChanged,
            Qt::QueuedConnection);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &MagnifierForm::OnScreensChanged,
            Qt::QueuedConnection);
}

void MagnifierForm::LimitSizeToDesktop() {
    // The sizing border takes the window no larger than the desktop; setting the limit cuts a
    // window already larger.
    setMaximumSize(WindowPlacement::CutToDesktop(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                                 desktop_->VirtualScreenBounds()));
}

void MagnifierForm::OnScreensChanged() {
    LimitSizeToDesktop();
    if (!layoutManager_)
        return;
    layoutManager_->ScreensChanged();
    // An attached window goes where the next follow step puts it; a detached one stays where the
    // user left it, unless that is now off every monitor.
    if (itmDetach_->isChecked())
        KeepOnScreen();
}

QRect MagnifierForm::FrameRect() const {
    // Qt learns the window manager's frame late and can keep a stale idea of it (seen on a loaded
    // desktop: a frame at 400, 300 read back as 401, 320), which every restart would add to the
    // stored place. The server knows where the frame is.
    if (isVisible() && testAttribute(Qt::WA_WState_Created))
        if (const std::optional<QRect> frame =
                platform::x11::NativeWindows::WindowRect(std::uint32_t(winId())))
            return *frame;
    return QRect(pos(), frameGeometry().size());
}

void MagnifierForm::MoveFrameTo(QPoint place) {
    // By the distance to go, which holds whatever Qt believes of the frame.
    const QPoint distance = place - FrameRect().topLeft();
    if (!distance.isNull())
        move(pos() + distance);
}

void MagnifierForm::KeepOnScreen() {
    MoveFrameTo(WindowPlacement::BringOnScreen(FrameRect(), desktop_->MonitorList()));
}

bool MagnifierForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == itmHotkey_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return true; // itmHotkey_KeyDown: the box shows its fixed text and takes no key
    if (watched == itmZoom_ && event->type() == QEvent::MouseButtonRelease) {
        // itmZoom_MouseUp: a click selects the whole number, so typing replaces it.
        QTimer::singleShot(0, itmZoom_, [box = itmZoom_] { box->selectAll(); });
    }
    return Form::eventFilter(watched, event);
}

void MagnifierForm::setVisible(bool visible) {
    // The load handler runs before the window is first shown, as a form's load event does.
    if (visible && !loaded_) {
        loaded_ = true;
        frmMagnify_Load();
    }
    // Attached, the window has a resizable border and no title bar; detached, Qt's own frame.
    if (visible && !itmDetach_->isChecked())
        platform::x11::WindowDecorations::SetBorderOnly(this);
    // Some taskbars list tool windows too.
    if (visible)
        platform::x11::WindowDecorations::SkipTaskbarAndPager(this);
    Form::setVisible(visible);
}

float MagnifierForm::ControlZoomValue() const {
    return OptionFilters::ZoomValue(itmZoom_->text());
}

void MagnifierForm::frmMagnify_Load() {
    // The grayscale matrix is imageAttributes_, made with the window.
    LimitSizeToDesktop();
    layoutManager_ =
        std::make_unique<LayoutManager>(*pointer_, ControlZoomValue(), geometry().topLeft(), size());
    const int refresh = settings_.RefreshDelay();
    itmRefreshDelay_->setText(QString::number(refresh >= 1 ? refresh : kDefaultRefreshMs));

    const QString sizeMode = settings_.SizeMode();
    if (sizeMode == QLatin1String(mode_names::Custom))
        itmSizeCustom_Click();
    else if (sizeMode == QLatin1String(mode_names::Default))
        itmSizeDefault_Click();
    else if (sizeMode == QLatin1String(mode_names::Horizontal))
        itmSizeHorizontal_Click();
    else
        itmSizeVertical_Click();

    move(settings_.Location());
    KeepOnScreen();
    itmZoom_->setText(QLocale().toString(settings_.Zoom()));
    itmDetach_->setChecked(settings_.Detached());
    itmLockedCursorMode_->setChecked(settings_.LockedCursor());

    const QString colorMode = settings_.ColorMode();
    if (colorMode == QLatin1String(mode_names::Grayscale))
        SelectColorMode(ColorMode::Grayscale);
    else if (colorMode == QLatin1String(mode_names::Invert))
        SelectColorMode(ColorMode::Invert);
    else
        SelectColorMode(ColorMode::Normal);

    setWindowOpacity(OpacityFromStored(settings_.Opacity()));
    // The opacity box keeps its initial text.
}

void MagnifierForm::OnShown() {
    notifyMenu_->ShowBalloonTip(
        BalloonTitle(), tr("The magnifier follows the pointer; right-click this icon for its options."),
        kBalloonMs);
}

void MagnifierForm::OnClosed() {
    timerRefresh_->stop();
    notifyMenu_->SetVisible(false);
}

void MagnifierForm::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // frmMagnifier_Resize
    if (layoutManager_)
        layoutManager_->SetWindowSize(event->size());
}

void MagnifierForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (frame_.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, frame_);
    // A window enlarged since the last tick shows the new part at the next one.
    if (frame_.width() < width())
        painter.fillRect(QRect(frame_.width(), 0, width() - frame_.width(), height()), Qt::black);
    if (frame_.height() < height())
        painter.fillRect(QRect(0, frame_.height(), width(), height() - frame_.height()), Qt::black);
}

ColorMode MagnifierForm::CurrentColorMode() const {
    if (itmInvertColors_->isChecked())
        return ColorMode::Invert;
    if (itmGrayscale_->isChecked())
        return ColorMode::Grayscale;
    return ColorMode::Normal;
}

bool MagnifierForm::MenuHasFocus() const {
    // Raising the window while the user types in a box, or while the menu is open, would take
    // the focus or the menu away.
    for (const QLineEdit* box : {itmZoom_, itmOpacity_, itmRefreshDelay_, itmHotkey_})
        if (box->hasFocus())
            return true;
    return QApplication::activePopupWidget() != nullptr || contextNotifyMenu_->isVisible();
}

void MagnifierForm::MakeTopMost() {
    if (raise_)
        raise_();
    else
        raise();
}

void MagnifierForm::PlaceClientAt(QPoint location) {
    // The layout places the client area; the frame around it (a border, or the title bar once
    // detached) is the window manager's.
    const QPoint frameOffset = geometry().topLeft() - pos();
    const QPoint target = location - frameOffset;
    if (target != pos())
        move(target);
}

void MagnifierForm::Tick() {
    if (!layoutManager_)
        return;
    pointer_->Take();
    if (!MenuHasFocus())
        MakeTopMost();
    if (!itmDetach_->isChecked())
        PlaceClientAt(layoutManager_->Location());
    BeginRefresh();
}

void MagnifierForm::BeginRefresh() {
    const QSize client = size();
    if (client.isEmpty())
        return;
    const bool locked = itmLockedCursorMode_->isChecked();
    QImage cursor;
    if (std::optional<platform::x11::CursorImage> image = screen_->Cursor();
        image && !image->image.isNull()) {
        layoutManager_->SetCursorOffset(-image->hotSpot.x(), -image->hotSpot.y());
        cursor = std::move(image->image);
    }
    FrameComposer::Request request;
    // A source too small to hold a pixel (a tiny window at a high zoom) still shows one.
    const QSize source = layoutManager_->SourceSize().expandedTo(QSize(1, 1));
    request.source =
        QRect(locked ? layoutManager_->CenteredSourceLocation() : layoutManager_->SourceLocation(), source);
    request.cursorPoint = locked ? layoutManager_->CenteredCursorPoint() : layoutManager_->CursorPoint();
    request.mode = CurrentColorMode();
    request.locked = locked;
    {
        const QImage block = FrameComposer::ComposeBlock(*screen_, request, cursor);
        if (frame_.size() != client)
            frame_ = QImage(client, QImage::Format_RGB32);
        composer_.Scale(block, frame_);
    } // the block, which may hold the grab's shared segment, goes back before the next tick
    ++refreshCount_;
    repaint();
}

// --- Menu handlers

namespace {
// Puts a filtered text back into its box; the box's change handler then runs again on it.
bool Rewrite(QLineEdit* box, const OptionFilters::Outcome& outcome) {
    if (outcome.text == box->text())
        return false;
    box->setText(outcome.text);
    if (outcome.selectAll)
        box->selectAll();
    else
        box->setCursorPosition(int(box->text().size()));
    return true;
}
} // namespace

void MagnifierForm::itmZoom_TextChanged() {
    const OptionFilters::Outcome outcome = OptionFilters::Zoom(itmZoom_->text());
    if (Rewrite(itmZoom_, outcome))
        return;
    if (layoutManager_ && outcome.value)
        layoutManager_->SetZoomFactor(float(*outcome.value));
}

void MagnifierForm::itmRefreshDelay_TextChanged() {
    const OptionFilters::Outcome outcome = OptionFilters::RefreshDelay(itmRefreshDelay_->text());
    if (Rewrite(itmRefreshDelay_, outcome))
        return;
    if (outcome.value)
        timerRefresh_->setInterval(int(*outcome.value));
}

void MagnifierForm::itmOpacity_TextChanged() {
    const OptionFilters::Outcome outcome = OptionFilters::Opacity(itmOpacity_->text());
    if (Rewrite(itmOpacity_, outcome))
        return;
    if (outcome.value)
        setWindowOpacity(*outcome.value);
}

void MagnifierForm::SetClientSize(QSize size, QAction* entry) {
    // A stored size may be anything; a window larger than the desktop would only cost memory
    // (every tick grabs and scales a frame of the window's size). The resize handler hands the
    // size to the layout.
    resize(WindowPlacement::CutToDesktop(size, desktop_->VirtualScreenBounds()));
    entry->setChecked(true);
}

void MagnifierForm::itmSizeCustom_Click() {
    SetClientSize(settings_.Size(), itmSizeCustom_);
}

void MagnifierForm::itmSizeDefault_Click() {
    SetClientSize(kDefaultModeSize, itmSizeDefault_);
}

void MagnifierForm::itmSizeHorizontal_Click() {
    const QSize screen = layoutManager_ ? layoutManager_->ScreenSize() : QSize();
    SetClientSize(QSize(screen.width(), int(screen.height() * 0.1)), itmSizeHorizontal_);
}

void MagnifierForm::itmSizeVertical_Click() {
    const QSize screen = layoutManager_ ? layoutManager_->ScreenSize() : QSize();
    SetClientSize(QSize(int(screen.width() * 0.1), screen.height()), itmSizeVertical_);
}

void MagnifierForm::itmDetach_CheckedChanged(bool checked) {
    const bool wasVisible = isVisible();
    // The window's place is its frame's, as the load gives it and Exit stores it: the frame
    // stays where it is whatever the new frame's size, so a restart gives back the same place.
    const QPoint place = FrameRect().topLeft();
    const QSize client = size();
    setWindowTitle(checked ? tr("Magnifier") : QString());
    // New flags make a new native window, which Qt leaves hidden.
    setWindowFlags(checked ? kDetachedFlags : kAttachedFlags);
    resize(client);
    move(place);
    if (wasVisible)
        show();
}

void MagnifierForm::itmHide_CheckedChanged(bool checked) {
    setVisible(!checked);
    if (checked)
        timerRefresh_->stop();
    else
        timerRefresh_->start();
}

void MagnifierForm::SelectColorMode(ColorMode mode) {
    // Takes effect at the next tick.
    QAction* entry = mode == ColorMode::Grayscale ? itmGrayscale_
                     : mode == ColorMode::Invert  ? itmInvertColors_
                                                  : itmNormal_;
    entry->setChecked(true);
}

void MagnifierForm::Exit() {
    timerRefresh_->stop();
    settings_.SetRefreshDelay(timerRefresh_->interval());
    settings_.SetSize(size());
    settings_.SetLocation(FrameRect().topLeft());
    settings_.SetZoom(ControlZoomValue());
    settings_.SetDetached(itmDetach_->isChecked());
    settings_.SetLockedCursor(itmLockedCursorMode_->isChecked());
    const ColorMode mode = CurrentColorMode();
    settings_.SetColorMode(QLatin1String(mode == ColorMode::Grayscale ? mode_names::Grayscale
                                         : mode == ColorMode::Invert  ? mode_names::Invert
                                                                      : mode_names::Normal));
    if (QAction* size = sizeGroup_->checkedAction())
        settings_.SetSizeMode(QLatin1String(size == itmSizeCustom_     ? mode_names::Custom
                                            : size == itmSizeDefault_  ? mode_names::Default
                                            : size == itmSizeVertical_ ? mode_names::Vertical
                                                                       : mode_names::Horizontal));
    settings_.SetOpacity(OpacityToStored(windowOpacity()));
    if (const platform::Status saved = settings_.Save(); !saved)
        messages_.Error(saved.message());
    close();
}

} // namespace magnifier
