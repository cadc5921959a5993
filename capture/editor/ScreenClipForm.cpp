#include "capture/editor/ScreenClipForm.h"

#include "capture/Resources.h"
#include "capture/editor/AnnotationSession.h"
#include "capture/editor/ClickedWindowCapture.h"
#include "capture/editor/ResultRenderer.h"
#include "capture/editor/SelectionPainter.h"
#include "capture/editor/TextInputBox.h"
#include "capture/editor/WindowTree.h"
#include "capture/overlay/CrosshairElement.h"
#include "capture/overlay/InfoBalloon.h"
#include "capture/overlay/MagnifierLens.h"
#include "capture/overlay/SizeLabelElement.h"
#include "capture/overlay/WindowHighlightElement.h"
#include "capture/shapes/ShapeHistory.h"
#include "capture/toolbar/DrawToolbar.h"
#include "capture/toolbar/StylePanel.h"
#include "platform/x11/PointerConfinement.h"
#include "platform/x11/ScreenCapture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <cstdlib>
#include <optional>

namespace capture {

namespace {

using SelectionGeometry::Contains;

// A click, or a jitter of a few pixels, is no drag.
constexpr int kDragThreshold = 4;

constexpr Qt::KeyboardModifiers kHoverModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Control alone picks whole top-level windows; no modifier, or Control with another, the
// innermost control.
bool HoverDeep(Qt::KeyboardModifiers modifiers) {
    return (modifiers & kHoverModifiers) != Qt::ControlModifier;
}

// The modifiers held once a modifier key's press or release has taken effect: the event may
// still report the state from before it.
std::optional<Qt::KeyboardModifiers> ModifiersAfter(const QKeyEvent& event) {
    Qt::KeyboardModifier changed;
    switch (event.key()) {
    case Qt::Key_Shift:
        changed = Qt::ShiftModifier;
        break;
    case Qt::Key_Control:
        changed = Qt::ControlModifier;
        break;
    case Qt::Key_Alt:
        changed = Qt::AltModifier;
        break;
    case Qt::Key_Meta:
        changed = Qt::MetaModifier;
        break;
    default:
        return std::nullopt;
    }
    return event.type() == QEvent::KeyPress ? event.modifiers() | changed : event.modifiers() & ~changed;
}

bool IsDragDistance(QPoint point, QPoint start) {
    return std::abs(point.x() - start.x()) >= kDragThreshold ||
           std::abs(point.y() - start.y()) >= kDragThreshold;
}

// The style panel's widest form, so that the toolbar is placed where the panel fits beside it.
QSize WidestStylePanel() {
    return {StylePanel::kTextModeWidth, StylePanel::kHeight};
}

} // namespace

ScreenClipForm::ScreenClipForm(QWidget* parent) : ScreenOverlayForm(parent) {
    InitializeComponent();

    Toolbar()->hide();
    GetStylePanel()->hide();
    TextBox()->hide();

    // A tree set by the caller before the worker is done is kept. Only the editor's own window
    // is left out of it; its toolbar, style panel and text box are children of that window.
    WindowTree::BeginEnumerateWindows(
        this,
        [this](WindowNode::List nodes) {
            if (!WindowNodes.empty())
                return;
            hoverNode = nullptr;
            WindowNodes = std::move(nodes);
        },
        WindowTree::OwnWindows::Of(*this));

    ShowCrosshair(false);
    ShowMagnifier(false);
    WindowHighlight = AddElement(std::make_unique<WindowHighlightElement>());
    // Shown by the first hover; until then the desktop is not darkened.
    WindowHighlight->SetVisible(false);
    ShowInfoBalloon(Resources::ToolTipStartCapture(), false);

    setCursor(normalCursor);

    DrawToolbar* drawToolbar = Toolbar();
    connect(TextBox(), &TextInputBox::LostFocus, this, &ScreenClipForm::OnTextBoxLostFocus);
    connect(drawToolbar->CopyToolStripMenuItem(), &QAction::triggered, this, &ScreenClipForm::OnCopyClick);
    connect(drawToolbar->ToolStripMenuItemSendEmail(), &QAction::triggered, this,
            &ScreenClipForm::OnSendEmailClick);
    connect(drawToolbar->EditInPaintToolStripMenuItem(), &QAction::triggered, this,
            &ScreenClipForm::OnEditInPaintClick);
    connect(drawToolbar->ToolStripMenuItemEditInEditor(), &QAction::triggered, this,
            &ScreenClipForm::OnEditInEditorClick);
    connect(reselectMenuItem, &QAction::triggered, this, &ScreenClipForm::OnReselectClick);

    qApp->installEventFilter(this);
}

ScreenClipForm::~ScreenClipForm() {
    confinement.reset();
    qApp->removeEventFilter(this);
    // The base destructor closes the window, which takes the focus from the text box; by then
    // this part of the editor is gone and must hear nothing.
    session->Disconnect();
}

void ScreenClipForm::InitializeComponent() {
    setObjectName(QStringLiteral("ScreenClipForm"));
    setWindowTitle(tr("Screen Clip"));

    auto* drawToolbar = new DrawToolbar(this);
    drawToolbar->setObjectName(QStringLiteral("drawToolbar"));
    // Wide enough for every item of the strip: one that does not fit is not shown at all.
    drawToolbar->resize(470, 29);
    auto* stylePanel = new StylePanel(this);
    stylePanel->setObjectName(QStringLiteral("stylePanel"));
    auto* textBox = new TextInputBox(this);

    auto* contextMenu = new QMenu(this);
    contextMenu->setObjectName(QStringLiteral("contextMenu"));
    const AnnotationSession::MenuItems items =
        AnnotationSession::BuildContextMenu(*contextMenu, "reselectMenuItem", tr("Reselect"));
    reselectMenuItem = items.second;

    session = std::make_unique<AnnotationSession>(
        *this, AnnotationSession::Controls{drawToolbar, stylePanel, textBox, contextMenu});
    session->Connect(items,
                     {[this] { OnExitClick(); }, [this] { OnAcceptClick(); }, [this] { OnSaveClick(); },
                      [this] { OnUndoClick(); }, [this] { OnDrawStyleChanged(); }});
}

// ---------------------------------------------------------------------------------------------
// Public members

void ScreenClipForm::LoadImage(const QImage& sourceImage, const QRect& screenRect) {
    SourceImage = sourceImage;
    const QRect r = ScreenToOverlay(screenRect);
    if (r.isEmpty() || sourceImage.isNull())
        return;
    {
        // Scaled into the whole rectangle, of which the desktop shows what it holds; scaling
        // into the clipped part only would squash the image.
        QPainter g(&screenImage);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.drawImage(QRect(screenRect.topLeft() - screenOrigin, screenRect.size()), sourceImage);
    }
    // Drawing detached the screenshot from the lens's copy.
    if (magnifier)
        magnifier->Image = screenImage;
    SetRawSelection(r);
    CompleteSelection();
}

const ClipColorTable& ScreenClipForm::ColorTable() const {
    return session->ColorTable();
}

void ScreenClipForm::SetColorTable(std::shared_ptr<const ClipColorTable> table) {
    session->SetColorTable(std::move(table));
}

DrawToolbar* ScreenClipForm::Toolbar() const {
    return session->Toolbar();
}

StylePanel* ScreenClipForm::GetStylePanel() const {
    return session->GetStylePanel();
}

TextInputBox* ScreenClipForm::TextBox() const {
    return session->TextBox();
}

QMenu* ScreenClipForm::ContextMenu() const {
    return session->ContextMenu();
}

QRect ScreenClipForm::SizeLabelArea(const QRect& selection) const {
    return SizeLabelElement::LabelRect(selection, ClientBounds());
}

QRect ScreenClipForm::SelectionInvalidateRectangle() const {
    return SelectionGeometry::SelectionInvalidateRectangle(selectionRectangle);
}

std::unique_ptr<platform::x11::PointerConfinement> ScreenClipForm::ClipCursorTo(const QRect& screenRect) {
    const QRect desktop = platform::x11::ScreenCapture::GetVirtualScreenBounds();
    // Confining to the whole desktop is no confinement at all.
    if (screenRect.contains(desktop))
        return nullptr;
    return platform::x11::PointerConfinement::Confine(screenRect.intersected(desktop));
}

void ScreenClipForm::SetSelectionRectangle(const QRect& value) {
    const QRect before = selectionRectangle;
    selectionRectangle = value;
    if (value.isEmpty())
        return;
    sizeGrips = SelectionGeometry::MakeSizeGrips(value);
    // The shade outside the first selection covers the whole desktop. The size label may have
    // been pushed inside the desktop, out of the selection's margin.
    RepaintArea(before.isEmpty() ? ClientBounds()
                                 : SelectionGeometry::SelectionChangeRectangle(before, value)
                                       .united(SizeLabelArea(before))
                                       .united(SizeLabelArea(value)));
}

ShapeHistory& ScreenClipForm::GetShapeHistory() {
    return session->History();
}

// ---------------------------------------------------------------------------------------------
// Window hover

const WindowNode* ScreenClipForm::FindWindowNode(QPoint point, bool deep) const {
    return WindowTree::FindWindowNode(WindowNodes, point + screenOrigin, deep);
}

QRect ScreenClipForm::ScreenToOverlay(const QRect& screenRect) const {
    return WindowTree::ScreenToOverlay(screenRect, screenOrigin, ClientBounds());
}

DesktopLayout ScreenClipForm::Desktop() const {
    DesktopLayout desktop;
    desktop.client = ClientBounds();
    for (const platform::x11::Monitor& monitor : platform::x11::ScreenCapture::Monitors()) {
        const QRect bounds = ScreenToOverlay(monitor.bounds);
        desktop.monitors.push_back(bounds);
        if (monitor.primary)
            desktop.primary = bounds;
    }
    if (desktop.primary.isEmpty())
        desktop.primary = desktop.monitors.empty() ? desktop.client : desktop.monitors.front();
    return desktop;
}

void ScreenClipForm::HoverWindowAt(QPoint point, bool deep) {
    const WindowNode* node = FindWindowNode(point, deep);
    if (node == hoverNode)
        return;
    hoverNode = node;
    if (!node) {
        HideWindowHighlight();
        return;
    }
    hoverRectangle = ScreenToOverlay(node->VisibleBounds());
    if (!WindowHighlight->Visible()) {
        WindowHighlight->SetVisible(true);
        // The shade around the frame appears all over the desktop at once.
        if (selectionRectangle.isEmpty())
            RepaintArea(ClientBounds());
    }
    if (WindowHighlight->Bounds() != hoverRectangle)
        WindowHighlight->GlideTo(hoverRectangle);
}

void ScreenClipForm::HideWindowHighlight() {
    const bool wasVisible = WindowHighlight->Visible();
    WindowHighlight->StopGlide();
    WindowHighlight->SetBounds(QRect());
    WindowHighlight->SetVisible(false);
    // Its shade covered the whole desktop.
    if (wasVisible && selectionRectangle.isEmpty())
        RepaintArea(ClientBounds());
}

// ---------------------------------------------------------------------------------------------
// Selection

QRect ScreenClipForm::SetRawSelection(const QRect& raw) {
    rawSelectionRectangle = raw;
    SetSelectionRectangle(SelectionGeometry::NormalizeRectangle(raw));
    return selectionRectangle;
}

void ScreenClipForm::SelectFromDrag(QPoint point) {
    SetRawSelection(SelectionGeometry::DragRectangle(mouseDownPoint, point));
}

void ScreenClipForm::HitTestSizeGrip(QPoint point) {
    activeSizeGrip = SelectionGeometry::HitTestSizeGrip(sizeGrips, selectionRectangle, point);
    if (activeSizeGrip == SizeGrip::None)
        setCursor(normalCursor);
    else
        setCursor(SelectionGeometry::SizeGripCursor(activeSizeGrip));
}

void ScreenClipForm::ResizeSelection(QPoint point) {
    const QRect raw =
        SelectionGeometry::ResizeSelection(rawSelectionRectangle, activeSizeGrip, point, mouseDownPoint);
    mouseDownPoint = point;
    SetRawSelection(raw);
}

void ScreenClipForm::CompleteSelection() {
    if (selectionRectangle.isEmpty())
        return;
    hasSelection = true;
    HideWindowHighlight();
    infoBalloon->SetVisible(false);
    crosshair->SetVisible(false);
    magnifier->SetVisible(false);
    ShowToolbar();
    RepaintArea(ClientBounds());
    PlayShutterSound();
}

void ScreenClipForm::ClearSelection() {
    hasSelection = false;
    rawSelectionRectangle = QRect();
    SetSelectionRectangle(QRect());
    activeSizeGrip = SizeGrip::None;
    // A drawing drag that loses its selection no longer holds the pointer inside it.
    ConfineCursor(true);
    HideToolbar();
    session->ClearShapes();
    session->LinePoints().clear();
    setCursor(normalCursor);
    RepaintArea(ClientBounds());
}

void ScreenClipForm::OnReselectClick() {
    if (hasSelection)
        ClearSelection();
}

bool ScreenClipForm::IsSelectionDrag() const {
    return isMouseDown && (!hasSelection || activeSizeGrip != SizeGrip::None);
}

bool ScreenClipForm::IsDrawingDrag() const {
    return isMouseDown && hasSelection && activeSizeGrip == SizeGrip::None &&
           CurrentDrawStyle() != DrawStyle::None && Contains(selectionRectangle, mouseDownPoint);
}

void ScreenClipForm::SetStandardElementsVisible(bool visible, QPoint center) {
    crosshair->SetVisible(visible);
    infoBalloon->SetVisible(visible);
    magnifier->SetVisible(visible);
    if (visible) {
        crosshair->SetCenter(center);
        infoBalloon->SetCenter(center);
        magnifier->SetCenter(center);
    }
}

// ---------------------------------------------------------------------------------------------
// Pointer and keys

void ScreenClipForm::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const Qt::MouseButton button = event->button();
    event->accept();
    session->ForgetClick();
    // A press that committed the text box does nothing else.
    if (std::exchange(pressCommittedText, false))
        return;
    if (TextBox()->isVisible()) {
        if (button == Qt::LeftButton || Contains(selectionRectangle, p))
            session->CommitTextInput();
        return;
    }
    if (button == Qt::RightButton && IsDrawingDrag()) {
        // The menu its release opens would take the left release and keep the pointer held;
        // the drag ends here, with no shape.
        CancelDrawingDrag();
        return;
    }
    if (button != Qt::LeftButton || isMouseDown)
        return;
    if (!hasSelection) {
        isMouseDown = true;
        mouseDownPoint = p;
        return;
    }
    if (activeSizeGrip != SizeGrip::None) {
        isMouseDown = true;
        mouseDownPoint = p;
        HideToolbar();
        RepaintArea(SelectionInvalidateRectangle());
        return;
    }
    if (CurrentDrawStyle() != DrawStyle::None && Contains(selectionRectangle, p)) {
        isMouseDown = true;
        mouseDownPoint = p;
        mouseMovePoint = p;
        session->AddStrokePoint(p);
        ConfineCursor(false);
    }
}

void ScreenClipForm::mouseMoveEvent(QMouseEvent* event) {
    ScreenOverlayForm::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    if (!hasSelection && !isMouseDown) {
        HoverWindowAt(p, HoverDeep(event->modifiers()));
        SetStandardElementsVisible(true, p);
        return;
    }
    if (!hasSelection) {
        HideWindowHighlight();
        crosshair->SetVisible(false);
        infoBalloon->SetVisible(false);
        SelectFromDrag(p);
        magnifier->SetVisible(true);
        magnifier->SetCenter(p);
        return;
    }
    if (isMouseDown && activeSizeGrip != SizeGrip::None) {
        HideWindowHighlight();
        crosshair->SetVisible(false);
        infoBalloon->SetVisible(false);
        ResizeSelection(p);
        return;
    }
    if (IsDrawingDrag()) {
        HideWindowHighlight();
        crosshair->SetVisible(false);
        infoBalloon->SetVisible(false);
        const QPoint held = HoldInSelection(p);
        mouseMovePoint = held;
        session->AddStrokePoint(held);
        // A wide pen paints beyond the selection's margin: the old and the new rubber band too.
        const QRect before = previewExtent;
        previewExtent = AnnotationTools::PaintExtent(session->Gesture(mouseDownPoint, held));
        RepaintArea(SelectionInvalidateRectangle().united(before).united(previewExtent));
        return;
    }
    if (isMouseDown)
        return;
    if (CurrentDrawStyle() == DrawStyle::None) {
        // Grips are inert once anything is drawn.
        if (GetShapeHistory().Count() == 0)
            HitTestSizeGrip(p);
    } else {
        setCursor(Contains(selectionRectangle, p) ? drawingCursor : normalCursor);
    }
}

void ScreenClipForm::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    event->accept();
    if (event->button() == Qt::RightButton) {
        if (!hasSelection)
            CancelAndClose();
        else if (Contains(selectionRectangle, p))
            ContextMenu()->popup(mapToGlobal(p));
        else
            ClearSelection();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Every left release frees the pointer, also when the drag that confined it has since lost
    // its selection or its tool (Undo of an empty history during the drag).
    ConfineCursor(true);

    if (!hasSelection) {
        if (!isMouseDown)
            return;
        const auto dropSelection = [this] {
            if (selectionRectangle.isEmpty())
                return;
            rawSelectionRectangle = QRect();
            SetSelectionRectangle(QRect());
            RepaintArea(ClientBounds());
        };
        if (!IsDragDistance(p, mouseDownPoint) && hoverNode && CaptureWindowOnClick) {
            QImage window = ClickedWindowCapture::CaptureWindowNode(
                *hoverNode, {screenImage, screenOrigin, size(), CaptureShape}, this);
            if (!window.isNull()) {
                isMouseDown = false;
                mouseDownPoint = QPoint(0, 0);
                image = std::move(window);
                AcceptAndClose();
                return;
            }
            // Nothing could be taken: the click selects the window instead.
        }
        if (!IsDragDistance(p, mouseDownPoint) && hoverNode) {
            // A window with no area on the desktop gives no selection.
            if (const std::optional<QRect> window = SelectionGeometry::SelectionFromRectangle(hoverRectangle))
                SetRawSelection(*window);
            else
                dropSelection();
        } else if (p == mouseDownPoint) {
            // A click without movement and without a window under it selects nothing.
            dropSelection();
        } else {
            SelectFromDrag(p);
        }
        CompleteSelection();
        isMouseDown = false;
        mouseDownPoint = QPoint(0, 0);
        return;
    }

    // A pointer that got out of the selection draws on its edge.
    const QPoint point = IsDrawingDrag() ? SelectionGeometry::ClampToRectangle(selectionRectangle, p) : p;
    mouseMovePoint = point;
    // The end of a grip drag takes the size label away.
    RepaintArea(SelectionInvalidateRectangle()
                    .united(std::exchange(previewExtent, QRect()))
                    .united(SizeLabelArea(selectionRectangle)));
    if (CurrentDrawStyle() != DrawStyle::None) {
        if (IsDrawingDrag())
            CommitShape(point);
    } else if (activeSizeGrip != SizeGrip::None && isMouseDown) {
        rawSelectionRectangle = selectionRectangle;
        ShowToolbar();
        activeSizeGrip = SizeGrip::None;
    }
    isMouseDown = false;
    mouseDownPoint = QPoint(0, 0);
}

void ScreenClipForm::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    event->accept();
    const bool inside = hasSelection && Contains(selectionRectangle, p);
    // The toolkit counts clicks across windows: the first click in a fresh editor may arrive as
    // the second of a double click begun in the one before. Nothing began here, so it is a press.
    if (event->button() == Qt::LeftButton && !hasSelection && !isMouseDown) {
        mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton && inside)
        AcceptFromDoubleClick();
    else if (event->button() == Qt::RightButton && !inside)
        CancelAndClose();
}

void ScreenClipForm::enterEvent(QEnterEvent* event) {
    ScreenOverlayForm::enterEvent(event);
    setCursor(normalCursor);
}

void ScreenClipForm::keyPressEvent(QKeyEvent* event) {
    HoverForModifierKey(*event);
    ScreenOverlayForm::keyPressEvent(event);
}

void ScreenClipForm::keyReleaseEvent(QKeyEvent* event) {
    HoverForModifierKey(*event);
    ScreenOverlayForm::keyReleaseEvent(event);
}

void ScreenClipForm::HoverForModifierKey(const QKeyEvent& event) {
    // Pressing or letting go of a modifier switches the hover between control and top-level
    // window without waiting for the pointer to move.
    if (hasSelection || isMouseDown)
        return;
    if (const std::optional<Qt::KeyboardModifiers> modifiers = ModifiersAfter(event))
        HoverWindowAt(mapFromGlobal(QCursor::pos()), HoverDeep(*modifiers));
}

bool ScreenClipForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == this || isAncestorOf(widget)) {
            bool handled = false;
            ProcessCmdKey(*static_cast<QKeyEvent*>(event), handled);
            if (handled)
                return true;
        }
    }
    return ScreenOverlayForm::eventFilter(watched, event);
}

void ScreenClipForm::ProcessCmdKey(QKeyEvent& event, bool& handled) {
    handled = Toolbar()->isVisible() && Toolbar()->HandleShortcut(DrawToolbar::KeyValue(event));
}

// ---------------------------------------------------------------------------------------------
// Annotation

DrawStyle ScreenClipForm::CurrentDrawStyle() const {
    return session->CurrentTool();
}

void ScreenClipForm::ShowToolbar() {
    if (whiteboardMode) {
        ShowWhiteboardToolbar();
        return;
    }
    session->PlaceToolbar(ToolbarPlacement::PlaceToolbar(
        selectionRectangle, Toolbar()->size(), WidestStylePanel(), Desktop(), false, ToolbarBottomReserve));
}

void ScreenClipForm::ShowWhiteboardToolbar() {
    session->PlaceToolbar(ToolbarPlacement::PlaceWhiteboardToolbar(selectionRectangle, Toolbar()->size(),
                                                                   WidestStylePanel(), Desktop()));
}

void ScreenClipForm::ShowFullScreenToolbar() {
    session->PlaceToolbar(ToolbarPlacement::PlaceFullScreenToolbar(Toolbar()->size(), Desktop()));
}

void ScreenClipForm::HideToolbar() {
    Toolbar()->hide();
    Toolbar()->ResetTool();
    session->HideStylePanel();
}

void ScreenClipForm::OnDrawStyleChanged() {
    session->ShowStyleForTool();
    // The next press inside draws instead of moving the selection.
    if (CurrentDrawStyle() != DrawStyle::None)
        activeSizeGrip = SizeGrip::None;
}

void ScreenClipForm::CommitShape(QPoint point) {
    if (!Contains(selectionRectangle, mouseDownPoint))
        return;
    // A pen wider than the selection's margin reaches beyond it.
    if (const std::optional<ToolGesture> gesture =
            session->CommitShape(mouseDownPoint, point, selectionRectangle, screenImage))
        RepaintArea(SelectionInvalidateRectangle().united(AnnotationTools::PaintExtent(*gesture)));
}

QPoint ScreenClipForm::HoldInSelection(QPoint point) {
    const QPoint held = SelectionGeometry::ClampToRectangle(selectionRectangle, point);
    if (held != point && confinement)
        confinement->BringBack(point + screenOrigin);
    return held;
}

void ScreenClipForm::CancelDrawingDrag() {
    ConfineCursor(true);
    isMouseDown = false;
    mouseDownPoint = QPoint(0, 0);
    session->LinePoints().clear();
    RepaintArea(SelectionInvalidateRectangle().united(std::exchange(previewExtent, QRect())));
}

void ScreenClipForm::OnTextBoxLostFocus() {
    if (!TextBox()->isVisible())
        return;
    // A click on the editor takes the focus before its press arrives; that press has now done
    // its work.
    if (QApplication::mouseButtons() != Qt::NoButton) {
        pressCommittedText = true;
        QTimer::singleShot(0, this, [this] { pressCommittedText = false; });
    }
    session->CommitTextInput();
}

void ScreenClipForm::OnUndoClick() {
    if (session->UndoNewest()) {
        RepaintArea(ClientBounds());
    } else if (hasSelection) {
        ClearSelection();
    }
}

void ScreenClipForm::ConfineCursor(bool wholeWindow) {
    // The old grab goes first: ending it after the new one would end the new one too.
    confinement.reset();
    if (!wholeWindow)
        confinement = ClipCursorTo(selectionRectangle.translated(screenOrigin));
}

// ---------------------------------------------------------------------------------------------
// Outputs

void ScreenClipForm::SetOutputServices(ClipOutputs::Services services) {
    outputServices = std::move(services);
    outputs.reset();
}

ClipOutputs& ScreenClipForm::Outputs() {
    if (!outputs)
        outputs = std::make_unique<ClipOutputs>(
            this, [this] { return hasSelection; }, [this] { return GetResultImage(); }, outputServices);
    return *outputs;
}

// Each output renders afresh from the current shapes; a successful one closes the editor with OK
// when the settings ask for it, a failed one leaves the editor open with its capture.
void ScreenClipForm::OnCopyClick() {
    if (Outputs().Copy())
        CloseAfterOutput();
}

void ScreenClipForm::OnSaveClick() {
    if (Outputs().Save())
        CloseAfterOutput();
}

void ScreenClipForm::OnSendEmailClick() {
    if (Outputs().SendEmail())
        CloseAfterOutput();
}

void ScreenClipForm::OnEditInPaintClick() {
    if (Outputs().EditInPaint())
        CloseAfterOutput();
}

void ScreenClipForm::OnEditInEditorClick() {
    if (Outputs().EditInEditor())
        CloseAfterOutput();
}

void ScreenClipForm::CloseAfterOutput() {
    closedByOutput = true;
    AcceptAndClose();
}

void ScreenClipForm::OnAcceptClick() {
    if (!hasSelection) {
        CancelAndClose();
        return;
    }
    RenderResult();
    AcceptAndClose();
}

void ScreenClipForm::OnExitClick() {
    CancelAndClose();
}

void ScreenClipForm::RenderResult() {
    image = ResultRenderer::RenderResult(screenImage, size(), selectionRectangle, CaptureShape,
                                         GetShapeHistory());
}

QImage ScreenClipForm::GetResultImage() {
    if (!hasSelection)
        return QImage();
    RenderResult();
    return image;
}

void ScreenClipForm::AcceptFromDoubleClick() {
    // The double click's first click drew a shape or opened a text box; neither was meant.
    session->TakeBackClick();
    RenderResult();
    AcceptAndClose();
}

void ScreenClipForm::PlayShutterSound() {
    ClipOutputs::PlayShutterSound();
}

// ---------------------------------------------------------------------------------------------
// Window events

void ScreenClipForm::OnShown() {
    ScreenOverlayForm::OnShown();
    if (fullScreenMode || whiteboardMode) {
        SetRawSelection(ScreenToOverlay(platform::x11::ScreenCapture::GetVirtualScreenBounds()));
        CompleteSelection();
    }
    if (fullScreenMode) {
        ShowFullScreenToolbar();
    } else if (whiteboardMode) {
        ShowWhiteboardToolbar();
        session->ShowWhiteboardTip();
    } else if (!hasSelection) {
        // The balloon, lens and highlight start where the pointer is, not at the corner.
        const QPoint p = mapFromGlobal(QCursor::pos());
        // The same Control rule as every later hover, for a key already held when the editor
        // opens (one of the hotkey's own, say).
        HoverWindowAt(p, HoverDeep(QGuiApplication::queryKeyboardModifiers()));
        SetStandardElementsVisible(true, p);
    }
}

void ScreenClipForm::changeEvent(QEvent* event) {
    ScreenOverlayForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && session)
        session->HostActivationChanged();
}

void ScreenClipForm::OnClosed() {
    confinement.reset();
    qApp->removeEventFilter(this);
    session->Close();
    sizeGrips.clear();
    ScreenOverlayForm::OnClosed();
}

void ScreenClipForm::paintEvent(QPaintEvent* event) {
    if (screenImage.isNull())
        return;
    QPainter g(this);
    const QRegion area = event->region();
    // Only the rectangles being repainted: a plain copy of what they cover.
    for (const QRect& r : area)
        g.drawImage(r.topLeft(), screenImage, r);
    g.setRenderHint(QPainter::Antialiasing);

    if (!selectionRectangle.isEmpty()) {
        if (!whiteboardMode) {
            SelectionPainter::PaintShade(g, area, selectionRectangle, CaptureShape);
            if (IsSelectionDrag()) {
                SelectionPainter::PaintDragFill(g, selectionRectangle, ColorTable().BackColor());
                SizeLabelElement::Draw(g, selectionRectangle, ClientBounds());
            }
            if (CaptureShape == CaptureShapes::Ellipse)
                SelectionPainter::PaintEllipseOutline(g, selectionRectangle);
            SelectionPainter::PaintFrame(g, selectionRectangle);
            SelectionPainter::PaintGrips(g, sizeGrips);
        }
        session->PaintShapes(g);
        if (CurrentDrawStyle() != DrawStyle::None && IsDrawingDrag())
            session->PaintPreview(g, mouseDownPoint, mouseMovePoint);
    } else if (WindowHighlight->Visible()) {
        SelectionPainter::PaintShade(g, area, WindowHighlight->Bounds(), CaptureShapes::Rectangle);
    }
    PaintElements(g);
}

} // namespace capture
