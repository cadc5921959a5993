#include "capture/whiteboard/WhiteboardForm.h"

#include "capture/Resources.h"
#include "capture/editor/AnnotationSession.h"
#include "capture/editor/ResultRenderer.h"
#include "capture/editor/SaveFileName.h"
#include "capture/editor/ScreenClipForm.h"
#include "capture/editor/SelectionGeometry.h"
#include "capture/editor/TextInputBox.h"
#include "capture/editor/ToolbarPlacement.h"
#include "capture/editor/WindowTree.h"
#include "capture/shapes/ShapeHistory.h"
#include "capture/toolbar/DrawToolbar.h"
#include "capture/toolbar/StylePanel.h"
#include "platform/forms/MessageHelper.h"
#include "platform/x11/PointerConfinement.h"
#include "platform/x11/ScreenCapture.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace capture {

using platform::drawing::ImageFormat;

namespace {

// The style panel's widest form, so that the toolbar is placed where the panel fits beside it.
QSize WidestStylePanel() {
    return {StylePanel::kTextModeWidth, StylePanel::kHeight};
}

// The monitors as the overlay sees them, for keeping the toolbar on a part of the desktop that
// some monitor shows.
DesktopLayout OverlayDesktop(QPoint screenOrigin, const QRect& client) {
    DesktopLayout desktop;
    desktop.client = client;
    for (const platform::x11::Monitor& monitor : platform::x11::ScreenCapture::Monitors()) {
        const QRect bounds = WindowTree::ScreenToOverlay(monitor.bounds, screenOrigin, client);
        desktop.monitors.push_back(bounds);
        if (monitor.primary)
            desktop.primary = bounds;
    }
    return desktop;
}

// The extension with its leading dot, as a file-name function gives it: empty for no dot in the
// last path element and for a name that ends with its dot.
QString ExtensionOf(const QString& fileName) {
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < slash || dot == fileName.size() - 1)
        return QString();
    return fileName.mid(dot);
}

} // namespace

WhiteboardForm::WhiteboardForm(QWidget* parent) : ScreenOverlayForm(parent) {
    InitializeComponent();

    Toolbar()->show();
    GetStylePanel()->hide();
    TextBox()->hide();
    setCursor(normalCursor);

    connect(TextBox(), &TextInputBox::LostFocus, this, [this] { session->CommitTextInput(); });
    connect(clearMenuItem, &QAction::triggered, this, &WhiteboardForm::OnClearClick);
}

WhiteboardForm::~WhiteboardForm() {
    // The base destructor closes the window, which takes the focus from the text box; by then
    // this part of the window is gone and must hear nothing.
    session->Disconnect();
}

void WhiteboardForm::InitializeComponent() {
    setObjectName(QStringLiteral("WhiteboardForm"));
    setWindowTitle(tr("Whiteboard"));

    // Added text box first, so that it lies in front of the panel and the toolbar.
    auto* textBox = new TextInputBox(this);
    textBox->setGeometry(2, 233, 100, 21);
    auto* stylePanel = new StylePanel(this);
    stylePanel->setObjectName(QStringLiteral("stylePanel"));
    stylePanel->setGeometry(2, 189, StylePanel::kLineModeWidth, StylePanel::kHeight);
    stylePanel->setContentsMargins(2, 2, 2, 2);
    stylePanel->setCursor(Qt::PointingHandCursor);
    auto* drawToolbar = new DrawToolbar(this);
    drawToolbar->setObjectName(QStringLiteral("drawToolbar"));
    drawToolbar->setGeometry(2, 154, 500, 30);
    drawToolbar->setContentsMargins(2, 2, 2, 2);
    textBox->raise();

    auto* contextMenu = new QMenu(this);
    contextMenu->setObjectName(QStringLiteral("contextMenu"));
    const AnnotationSession::MenuItems items =
        AnnotationSession::BuildContextMenu(*contextMenu, "clearMenuItem", tr("Clear"));
    clearMenuItem = items.second;

    session = std::make_unique<AnnotationSession>(
        *this, AnnotationSession::Controls{drawToolbar, stylePanel, textBox, contextMenu});
    session->Connect(items,
                     {[this] { OnExitClick(); }, [this] { OnAcceptClick(); }, [this] { OnSaveClick(); },
                      [this] { OnUndoClick(); }, [this] { session->ShowStyleForTool(); }});
}

// ---------------------------------------------------------------------------------------------
// Public members

const ClipColorTable& WhiteboardForm::ColorTable() const {
    return session->ColorTable();
}

void WhiteboardForm::SetColorTable(std::shared_ptr<const ClipColorTable> table) {
    session->SetColorTable(std::move(table));
}

DrawToolbar* WhiteboardForm::Toolbar() const {
    return session->Toolbar();
}

StylePanel* WhiteboardForm::GetStylePanel() const {
    return session->GetStylePanel();
}

TextInputBox* WhiteboardForm::TextBox() const {
    return session->TextBox();
}

QMenu* WhiteboardForm::ContextMenu() const {
    return session->ContextMenu();
}

ImageFormat WhiteboardForm::ImageFormatFromFileName(const QString& fileName) {
    return ImageFormatFromExtension(ExtensionOf(fileName).toLower());
}

ImageFormat WhiteboardForm::ImageFormatFromExtension(const QString& extension) {
    if (extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg"))
        return ImageFormat::Jpeg;
    if (extension == QLatin1String(".png"))
        return ImageFormat::Png;
    if (extension == QLatin1String(".gif"))
        return ImageFormat::Gif;
    return ImageFormat::Bmp;
}

std::unique_ptr<platform::x11::PointerConfinement> WhiteboardForm::ClipCursorTo(const QRect& screenRect) {
    return ScreenClipForm::ClipCursorTo(screenRect);
}

ShapeHistory& WhiteboardForm::GetShapeHistory() {
    return session->History();
}

// ---------------------------------------------------------------------------------------------
// Pointer

void WhiteboardForm::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    event->accept();
    pressedHere = true;
    session->ForgetClick();
    if (TextBox()->isVisible()) {
        // The press that commits the text also begins a drag of the current tool.
        if (event->button() == Qt::LeftButton) {
            isMouseDown = true;
            mouseDownPoint = p;
            mouseMovePoint = p;
            session->CommitTextInput();
        }
        RepaintArea(ClientBounds());
        return;
    }
    if (event->button() == Qt::RightButton && isMouseDown) {
        // The menu its release opens would take the left release and leave the drag running;
        // the drag ends here, with no shape.
        isMouseDown = false;
        mouseDownPoint = QPoint(0, 0);
        session->LinePoints().clear();
        RepaintArea(ClientBounds());
        return;
    }
    if (event->button() == Qt::LeftButton && session->CurrentTool() != DrawStyle::None) {
        isMouseDown = true;
        mouseDownPoint = p;
        mouseMovePoint = p;
        session->AddStrokePoint(p);
    }
}

void WhiteboardForm::mouseMoveEvent(QMouseEvent* event) {
    ScreenOverlayForm::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    const DrawStyle tool = session->CurrentTool();
    if (isMouseDown && tool != DrawStyle::None) {
        mouseMovePoint = p;
        session->AddStrokePoint(p);
        RepaintArea(ClientBounds());
    } else if (event->buttons() == Qt::NoButton && tool != DrawStyle::None) {
        setCursor(SelectionGeometry::Contains(DrawingBounds(), p) ? drawingCursor : normalCursor);
    }
}

void WhiteboardForm::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    event->accept();
    if (event->button() == Qt::RightButton) {
        ContextMenu()->popup(mapToGlobal(p));
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    mouseMovePoint = p;
    RepaintArea(ClientBounds());
    // A release whose press did not reach this window began no drag.
    // There is no area test: the whole window is the drawing area.
    if (isMouseDown && session->CurrentTool() != DrawStyle::None &&
        session->CommitShape(mouseDownPoint, p, DrawingBounds(), screenImage))
        RepaintArea(ClientBounds());
    isMouseDown = false;
    mouseDownPoint = QPoint(0, 0);
}

void WhiteboardForm::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    event->accept();
    // The toolkit counts clicks across windows: the first click in a fresh window may arrive as
    // the second of a double click begun elsewhere. Nothing began here, so it is a press.
    if (event->button() != Qt::LeftButton || !pressedHere) {
        mousePressEvent(event);
        return;
    }
    if (!SelectionGeometry::Contains(DrawingBounds(), p))
        return;
    // The double click's first click drew a shape or opened a text box; neither was meant.
    session->TakeBackClick();
    isMouseDown = false;
    RenderResult();
    AcceptAndClose();
}

void WhiteboardForm::changeEvent(QEvent* event) {
    ScreenOverlayForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && session)
        session->HostActivationChanged();
}

void WhiteboardForm::enterEvent(QEnterEvent* event) {
    ScreenOverlayForm::enterEvent(event);
    setCursor(normalCursor);
}

// ---------------------------------------------------------------------------------------------
// Annotation

void WhiteboardForm::ShowToolbar() {
    session->PlaceToolbar(ToolbarPlacement::PlaceWhiteboardToolbar(
        ClientBounds(), Toolbar()->size(), WidestStylePanel(), OverlayDesktop(screenOrigin, ClientBounds())));
}

void WhiteboardForm::OnUndoClick() {
    if (!session->UndoNewest())
        OnClearClick();
    RepaintArea(ClientBounds());
}

void WhiteboardForm::OnClearClick() {
    if (!canClearAll)
        return;
    // Clear works once for the window's life, as does an Undo with nothing left to take back.
    canClearAll = false;
    clearMenuItem->setEnabled(false);
    session->ClearShapes();
    RepaintArea(ClientBounds());
}

// ---------------------------------------------------------------------------------------------
// Outputs

void WhiteboardForm::OnAcceptClick() {
    RenderResult();
    AcceptAndClose();
}

void WhiteboardForm::OnExitClick() {
    CancelAndClose();
}

void WhiteboardForm::OnSaveClick() {
    const ClipOutputs::SaveFileNameAsker ask =
        services.askSaveFileName ? services.askSaveFileName : &ClipOutputs::AskSaveFileName;
    const std::optional<ClipOutputs::SaveChoice> choice = ask(this);
    if (!choice || choice->fileName.isEmpty())
        return;
    // The name as it will be written, asked about when a file of that name is there.
    const std::optional<QString> path =
        SaveFileName::Confirm(choice->fileName, choice->selectedFilter, Messages(), this);
    if (!path)
        return;
    RenderResult();
    if (image.isNull()) {
        Messages().Error(tr("The drawing could not be made into an image: not enough memory."),
                         Resources::ScreenClip(), this);
        return;
    }
    const ImageFormat format = ImageFormatFromFileName(*path);
    const platform::Status saved = WriteImageFile(ClipOutputs::ForFormat(image, format), *path, format);
    // The window stays open either way; a failure says why, and the drawing is still there.
    if (!saved)
        Messages().Error(tr("The image was not saved.\n\n%1").arg(saved.message()), Resources::ScreenClip(),
                         this);
}

void WhiteboardForm::RenderResult() {
    image = ResultRenderer::RenderResult(screenImage, size(), ClientBounds(), CaptureShapes::Rectangle,
                                         GetShapeHistory());
}

platform::forms::MessageHelper& WhiteboardForm::Messages() const {
    return services.messages ? *services.messages : platform::forms::MessageHelper::Default();
}

// ---------------------------------------------------------------------------------------------
// Window events

void WhiteboardForm::OnShown() {
    ScreenOverlayForm::OnShown();
    ShowToolbar();
    session->ShowWhiteboardTip();
}

void WhiteboardForm::OnClosed() {
    session->Close();
    ScreenOverlayForm::OnClosed();
}

void WhiteboardForm::paintEvent(QPaintEvent* event) {
    if (screenImage.isNull())
        return;
    QPainter g(this);
    // Only the rectangles being repainted: a plain copy of what they cover.
    for (const QRect& r : event->region())
        g.drawImage(r.topLeft(), screenImage, r);
    g.setRenderHint(QPainter::Antialiasing);
    session->PaintShapes(g);
    if (isMouseDown && session->CurrentTool() != DrawStyle::None)
        session->PaintPreview(g, mouseDownPoint, mouseMovePoint);
}

} // namespace capture
