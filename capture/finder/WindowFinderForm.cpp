/*
 * Lets the user pick a window by dragging a finder picture over the screen and then grabs its
 * image. A press on the picture starts a search that captures the mouse; moves go to TrackAt,
 * which marks the window under the pointer and remembers it, and the release goes to EndSearch.
 * Capture then uses the remembered window. Every way out of the form has to end a running search,
 * since that frees the mouse and removes the mark from the other window.
 */
#include "capture/finder/WindowFinderForm.h"

#include "capture/Resources.h"
#include "capture/finder/WindowHighlighter.h"
#include "capture/grabbing/ScreenGrabber.h"
#include "platform/x11/WindowVisibility.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <exception>

namespace capture {

namespace {
using platform::forms::DialogResult;

constexpr int kCaptionCapacity = 256;

QCursor MakeFinderCursor() {
    const QImage& image = Resources::Finder();
    if (image.isNull())
        return QCursor(Qt::CrossCursor);
    // The hot spot is pixel (15, 15) of the image: the window under that pixel is the one TrackAt
    // looks up.
    return QCursor(QPixmap::fromImage(image), 15, 15);
}
} // namespace

WindowFinderForm::WindowFinderForm()
    : Form(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      finderHomeImage(Resources::FinderHome()), finderGoneImage(Resources::FinderGone()),
      savedCursor(cursor()), finderCursor(MakeFinderCursor()) {
    InitializeComponent();
    finderPictureBox->setPixmap(QPixmap::fromImage(finderHomeImage));
    // The press lands on the label, not on the form, so the form has to watch the label's events
    // to start the search.
    finderPictureBox->installEventFilter(this);
    connect(cancelButton, &QPushButton::clicked, this, &WindowFinderForm::CancelAndClose);
    connect(captureButton, &QPushButton::clicked, this, &WindowFinderForm::Capture);
    // Stays disabled until TrackAt has found a window.
    captureButton->setEnabled(false);
    captureButton->setDefault(true);
}

WindowFinderForm::~WindowFinderForm() {
    // Destroyed in mid-search, the form would otherwise leave the mouse captured and the mark on
    // the other window.
    if (isSearching)
        EndSearch();
}

void WindowFinderForm::InitializeComponent() {
    setWindowTitle(tr("Window Finder"));
    setFixedSize(438, 210);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    // Setting the parent also hands the widget to the form, which deletes it, so the plain new
    // calls below need no matching delete.
    const auto place = [this](QWidget* w, int x, int y, int width, int height) {
        w->setParent(this);
        w->setGeometry(x, y, width, height);
    };
    instructionLabel = new QLabel(tr("Press the left mouse button on the finder, drag it over the window you "
                                     "want and let go. Then choose Capture."));
    instructionLabel->setWordWrap(true);
    place(instructionLabel, 12, 11, 418, 43);
    finderLabel = new QLabel(tr("Finder:"));
    place(finderLabel, 18, 70, 84, 22);
    finderPictureBox = new QLabel;
    finderPictureBox->setObjectName(QStringLiteral("finderPictureBox"));
    finderPictureBox->setAlignment(Qt::AlignCenter);
    finderPictureBox->setFocusPolicy(Qt::NoFocus);
    place(finderPictureBox, 108, 65, 38, 34);
    captionLabel = new QLabel(tr("Caption:"));
    place(captionLabel, 18, 117, 66, 22);
    captionTextBox = new QLineEdit;
    place(captionTextBox, 84, 117, 346, 21);
    rectangleLabel = new QLabel(tr("Rectangle:"));
    place(rectangleLabel, 18, 144, 66, 21);
    rectangleTextBox = new QLineEdit;
    place(rectangleTextBox, 84, 144, 346, 21);
    captureButton = new QPushButton(tr("Capture"));
    captureButton->setObjectName(QStringLiteral("captureButton"));
    place(captureButton, 231, 174, 90, 25);
    cancelButton = new QPushButton(tr("Cancel"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    place(cancelButton, 336, 174, 90, 25);
}

QString WindowFinderForm::RectangleText(const Win32::RECT& r) {
    return tr("%1 x %2 at (%3, %4) - (%5, %6)")
        .arg(r.Width())
        .arg(r.Height())
        .arg(r.left)
        .arg(r.top)
        .arg(r.right)
        .arg(r.bottom);
}

bool WindowFinderForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == finderPictureBox && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        StartSearch();
        // Consumed, so neither the label nor the base class handles the press that started the
        // search.
        return true;
    }
    return Form::eventFilter(watched, event);
}

bool WindowFinderForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        // Global coordinates, because during a search the pointer is usually over some other
        // window.
        TrackAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            EndSearch();
        break;
    default:
        break;
    }
    return Form::event(event);
}

void WindowFinderForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // The search ends with the dialog: the mark goes and the pointer is free again.
        if (isSearching)
            EndSearch();
        CancelAndClose();
        return;
    }
    Form::keyPressEvent(event);
}

// Leaves selectedWindow alone: a press and release without a move keeps the window found by an
// earlier search, and Capture stays enabled for it.
void WindowFinderForm::StartSearch() {
    Win32::SetCapture(this, finderCursor);
    setCursor(finderCursor);
    finderPictureBox->setPixmap(QPixmap::fromImage(finderGoneImage));
    isSearching = true;
}

// Keeps two handles apart. lastHighlightedWindow is the window that carries the mark and must be
// refreshed to lose it; selectedWindow is the one Capture will grab. Over no window the selection
// is dropped and the button disabled, while the first handle is kept for EndSearch.
void WindowFinderForm::TrackAt(QPoint screenPoint) {
    if (!isSearching)
        return;
    const Win32::HWND w = Win32::WindowFromPoint(screenPoint);
    // The old mark is removed before the new one is drawn, so that two windows are not marked at
    // once.
    if (lastHighlightedWindow && lastHighlightedWindow != w)
        WindowHighlighter::Refresh(lastHighlightedWindow);
    if (!w) {
        captionTextBox->clear();
        rectangleTextBox->clear();
        selectedWindow = 0;
    } else {
        lastHighlightedWindow = w;
        selectedWindow = w;
        captionTextBox->setText(Win32::GetWindowText(w, kCaptionCapacity));
        Win32::RECT r;
        if (Win32::GetWindowRect(w, r))
            rectangleTextBox->setText(RectangleText(r));
        else
            rectangleTextBox->clear();
        WindowHighlighter::Highlight(w);
    }
    captureButton->setEnabled(selectedWindow != 0);
}

// Undoes StartSearch and removes the mark. selectedWindow survives on purpose of the flow: the
// user lets go of the mouse first and chooses Capture afterwards.
void WindowFinderForm::EndSearch() {
    Win32::ReleaseCapture();
    setCursor(savedCursor);
    finderPictureBox->setPixmap(QPixmap::fromImage(finderHomeImage));
    if (lastHighlightedWindow) {
        WindowHighlighter::Refresh(lastHighlightedWindow);
        lastHighlightedWindow = 0;
    }
    isSearching = false;
}

void WindowFinderForm::Capture() {
    if (!selectedWindow)
        return;
    // Before the grab, so that the mark is taken off the window and does not show in its picture.
    if (isSearching)
        EndSearch();
    // The dialog stays top-most: it steps aside so that it is not in the picture of a window it
    // covers, and comes back when the window cannot be grabbed.
    const bool wasVisible = isVisible();
    if (wasVisible) {
        hide();
        // Hiding only asks for the window to go; without the wait the grab could still find the
        // dialog on the screen.
        platform::x11::WindowVisibility::WaitUntilOffScreen(this);
    }
    QImage captured = ScreenGrabber::CaptureWindowImage(selectedWindow);
    if (captured.isNull()) {
        // The window has gone or is no longer shown: nothing was captured, so no OK.
        if (wasVisible)
            show();
        return;
    }
    // Stored before the signal and the result, so that a receiver, or a caller that sees OK, finds
    // the image in place.
    CapturedImage = captured;
    OnImageCaptured(CapturedImage);
    SetDialogResult(DialogResult::OK);
}

void WindowFinderForm::OnImageCaptured(const QImage& image) {
    // A receiver that fails does not stop the capture.
    try {
        emit ImageCaptured(image, false, kCenterImage);
    } catch (const std::exception&) {
    } catch (...) {
    }
}

// Shared by the Cancel button and Escape. The search ends first, so isSearching is already false
// if close() leads to OnClosed and the cleanup does not run twice.
void WindowFinderForm::CancelAndClose() {
    if (isSearching)
        EndSearch();
    SetDialogResult(DialogResult::Cancel);
    // A form shown without a modal loop has no loop to end by its result, so it is closed here.
    if (!IsRunningModal())
        close();
}

// Covers a close that did not come through CancelAndClose, such as one from the title bar during a
// search.
void WindowFinderForm::OnClosed() {
    if (isSearching)
        EndSearch();
}

} // namespace capture
