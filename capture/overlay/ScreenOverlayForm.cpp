#include "capture/overlay/ScreenOverlayForm.h"

#include "capture/overlay/CrosshairElement.h"
#include "capture/overlay/InfoBalloon.h"
#include "capture/overlay/MagnifierLens.h"
#include "capture/overlay/OverlayResources.h"
#include "platform/drawing/ImageHelper.h"
#include "platform/system/PagePrefaulter.h"
#include "platform/x11/OverlayStacking.h"
#include "platform/x11/ScreenCapture.h"
#include "platform/x11/WindowHelper.h"

#include <QBackingStore>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace capture {

// Unmanaged (override-redirect), because a managed window, even one kept above, is stacked
// under override-redirect windows and under a focused full-screen one. OverlayStacking gives it
// the keyboard and keeps its dialogs above it.
ScreenOverlayForm::ScreenOverlayForm(QWidget* parent)
    : Form(parent,
           Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint),
      backingStorePrefault(std::make_unique<platform::system::PagePrefaulter>()),
      stacking(new platform::x11::OverlayStacking(this)) {
    InitializeOverlayWindow();
}

// The prefault member waits for its threads as it goes, while the store is still there.
ScreenOverlayForm::~ScreenOverlayForm() = default;

void ScreenOverlayForm::InitializeOverlayWindow() {
    // Every pixel is painted from the screenshot, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    const QRect desktop = platform::x11::ScreenCapture::GetVirtualScreenBounds();
    setGeometry(desktop);
    screenOrigin = desktop.topLeft();
    // Made early only while descriptors are to spare: a backing store Qt cannot pass to the
    // X server breaks its connection. Short of them, the overlay is refused when it is shown.
    if (OverlayResources::SpareDescriptors(OverlayResources::kSpareDescriptors) >=
        OverlayResources::kSpareDescriptors) {
        // The grab's buffer, when it is new, is faulted in while the window is made.
        platform::x11::ScreenCapture::PrepareCapture(desktop);
        PrepareBackingStore();
    }
    // Taken before the window is ever shown, so the overlay is not in its own picture.
    screenImage = CaptureOwnBounds();
    setCursor(Qt::ArrowCursor);
}

// A new window's backing store is fresh shared memory that the kernel zero-fills page by page as
// the first paint writes it: most of the time to the first frame of a large desktop. Made now,
// before the grab, its pages are faulted in on a few threads while the grab runs.
void ScreenOverlayForm::PrepareBackingStore() {
    create();
    QBackingStore* store = backingStore();
    if (!store)
        return;
    store->resize(size());
    auto* image = dynamic_cast<QImage*>(store->paintDevice());
    if (!image || image->isNull())
        return;
    prefaultedSize = size();
    // constBits: the store's own memory, never a detached copy.
    backingStorePrefault->Start(const_cast<uchar*>(image->constBits()), std::size_t(image->sizeInBytes()));
}

QImage ScreenOverlayForm::CaptureOwnBounds() const {
    return platform::x11::ScreenCapture::CaptureRectangle(geometry());
}

platform::Status ScreenOverlayForm::WriteImageFile(const QImage& image, const QString& path,
                                                   platform::drawing::ImageFormat format) const {
    return platform::drawing::ImageHelper::Save(image, path, format, -1);
}

platform::Status ScreenOverlayForm::WriteImageFile(const QImage& image, const QString& path) const {
    return platform::drawing::ImageHelper::Save(image, path, -1);
}

QRect ScreenOverlayForm::ClientBounds() const {
    return QRect(QPoint(0, 0), size());
}

void ScreenOverlayForm::AcceptAndClose() {
    // While running modally the result closes the window already.
    const bool closesItself = IsRunningModal();
    SetDialogResult(platform::forms::DialogResult::OK);
    if (!closesItself)
        Close();
}

void ScreenOverlayForm::CancelAndClose() {
    // While running modally the result closes the window already.
    const bool closesItself = IsRunningModal();
    SetDialogResult(platform::forms::DialogResult::Cancel);
    if (!closesItself)
        Close();
}

OverlayElement* ScreenOverlayForm::AddElement(std::unique_ptr<OverlayElement> element) {
    OverlayElement* raw = element.get();
    raw->ownerForm = this;
    elements.push_back(std::move(element));
    return raw;
}

void ScreenOverlayForm::PaintElements(QPainter& g) {
    for (const auto& element : elements)
        element->Paint(g);
}

void ScreenOverlayForm::ShowInfoBalloon(const QString& text, bool followMouse) {
    auto balloon = std::make_unique<InfoBalloon>();
    balloon->SetText(text);
    balloonFollowsMouse = followMouse;
    infoBalloon = AddElement(std::move(balloon));
}

void ScreenOverlayForm::ShowMagnifier(bool followMouse) {
    auto lens = std::make_unique<MagnifierLens>();
    lens->SetSourceSize(QSize(10, 10));
    lens->Image = screenImage;
    magnifierFollowsMouse = followMouse;
    magnifier = AddElement(std::move(lens));
}

void ScreenOverlayForm::ShowCrosshair(bool followMouse) {
    crosshairFollowsMouse = followMouse;
    auto cross = std::make_unique<CrosshairElement>();
    cross->SetBounds(ClientBounds());
    // Where the pointer is until it first moves, not along the screen's top and left edges.
    cross->SetCenter(mapFromGlobal(QCursor::pos()));
    crosshair = AddElement(std::move(cross));
}

void ScreenOverlayForm::RepaintArea(const QRect& area) {
    update(area);
}

void ScreenOverlayForm::OnShown() {
    (void)platform::x11::WindowHelper::ForceForeground(this);
}

void ScreenOverlayForm::OnClosed() {
    backingStorePrefault->Wait();
    stacking->Stop();
    for (const auto& element : elements)
        element->Dispose();
    screenImage = QImage();
}

bool ScreenOverlayForm::event(QEvent* event) {
    // The store is written by the paint and replaced when the window's size changes: the
    // threads faulting it in are done before either.
    if (backingStorePrefault->Running() &&
        (event->type() == QEvent::Paint || (event->type() == QEvent::Resize && size() != prefaultedSize)))
        backingStorePrefault->Wait();
    return Form::event(event);
}

void ScreenOverlayForm::focusInEvent(QFocusEvent* event) {
    event->accept();
}

void ScreenOverlayForm::focusOutEvent(QFocusEvent* event) {
    event->accept();
}

void ScreenOverlayForm::paintEvent(QPaintEvent* event) {
    Form::paintEvent(event);
    if (screenImage.isNull())
        return;
    QPainter g(this);
    g.drawImage(QPoint(0, 0), screenImage);
}

void ScreenOverlayForm::keyPressEvent(QKeyEvent* event) {
    constexpr auto kModifiers =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // A key a focused child (a text box) did not use reaches us too; only our own Escape cancels.
    QWidget* focused = focusWidget();
    const bool ownKey = focused == nullptr || focused == this;
    const bool cancel = closeOnEscape && ownKey && event->key() == Qt::Key_Escape &&
                        (event->modifiers() & kModifiers) == 0;
    if (cancel)
        CancelAndClose();
    Form::keyPressEvent(event);
    if (cancel)
        event->accept();
}

void ScreenOverlayForm::mouseMoveEvent(QMouseEvent* event) {
    Form::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    if (infoBalloon && balloonFollowsMouse)
        infoBalloon->SetCenter(p);
    if (magnifier && magnifierFollowsMouse)
        magnifier->SetCenter(p);
    if (crosshair && crosshairFollowsMouse)
        crosshair->SetCenter(p);
}

void ScreenOverlayForm::setVisible(bool visible) {
    if (visible && !isVisible() && !OverlayResources::AdmitShow(*this))
        return;
    Form::setVisible(visible);
}

} // namespace capture
