#pragma once

#include "capture/CaptureShapes.h"
#include "capture/editor/ClipOutputs.h"
#include "capture/editor/SelectionGeometry.h"
#include "capture/editor/SizeGrip.h"
#include "capture/editor/ToolbarPlacement.h"
#include "capture/editor/WindowNode.h"
#include "capture/overlay/ScreenOverlayForm.h"
#include "capture/shapes/DrawStyle.h"
#include "capture/skin/ClipColorTable.h"

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <memory>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;

namespace platform::x11 {
class PointerConfinement;
}

namespace capture {

class AnnotationSession;
class DrawToolbar;
class ShapeHistory;
class StylePanel;
class TextInputBox;
class WindowHighlightElement;

// The region editor: over the frozen desktop the user drags out a region or clicks the window
// under the pointer, adjusts it with eight grips, annotates it and hands the result on. The same
// window runs region capture, full-screen capture, the whiteboard and the editing of a given
// image. The geometry, painting, placement, tools and window tree live in their own units.
class ScreenClipForm : public ScreenOverlayForm {
    Q_OBJECT

public:
    explicit ScreenClipForm(QWidget* parent = nullptr);
    ~ScreenClipForm() override;

    // Set before showing.
    CaptureShapes CaptureShape = CaptureShapes::Rectangle;
    [[nodiscard]] bool FullScreenMode() const { return fullScreenMode; }
    void SetFullScreenMode(bool value) { fullScreenMode = value; }
    [[nodiscard]] bool WhiteboardMode() const { return whiteboardMode; }
    void SetWhiteboardMode(bool value) { whiteboardMode = value; }
    // Edits an existing image shown at a screen rectangle; call before showing. The image is
    // drawn into the screenshot over the whole rectangle and the part on the desktop selected.
    void LoadImage(const QImage& sourceImage, const QRect& screenRect);

    // The rendered result after an accepting close; null before.
    [[nodiscard]] const QImage& Image() const { return image; }
    // Whether the accepting close came from an output (copy, save, e-mail, another program),
    // which has delivered the result; false for Accept, a double click and a clicked window.
    [[nodiscard]] bool ClosedByOutput() const { return closedByOutput; }
    // The desktop services behind the outputs (save dialog, file manager, messages, programs);
    // tests replace them. Empty members take the real services.
    void SetOutputServices(ClipOutputs::Services services);

    // A click on a hovered window captures that window's picture at once instead of selecting it.
    bool CaptureWindowOnClick = false;
    // Room that must stay free below the toolbar for it to dock under the selection.
    int ToolbarBottomReserve = ToolbarPlacement::DefaultBottomReserve;
    // The top-level nodes of the window tree, front to back; empty until the worker publishes.
    WindowNode::List WindowNodes;
    WindowHighlightElement* WindowHighlight = nullptr;
    QImage SourceImage;

    [[nodiscard]] const ClipColorTable& ColorTable() const;
    // Hands the table to the context menu, the toolbar and the style panel and repaints.
    void SetColorTable(std::shared_ptr<const ClipColorTable> table);
    [[nodiscard]] const QCursor& NormalCursor() const { return normalCursor; }
    [[nodiscard]] const QCursor& DrawingCursor() const { return drawingCursor; }
    // The selection grown by 30 pixels: repainted when the selection or a drawing in it changes.
    [[nodiscard]] QRect SelectionInvalidateRectangle() const;

    // Keeps the pointer inside the screen rectangle while the result lives; null (nothing
    // confined) for the whole desktop or when the X server refuses.
    [[nodiscard]] static std::unique_ptr<platform::x11::PointerConfinement>
    ClipCursorTo(const QRect& screenRect);

    // Within the capture core.
    [[nodiscard]] bool HasSelection() const { return hasSelection; }
    [[nodiscard]] QRect SelectionRectangle() const { return selectionRectangle; }
    void SetSelectionRectangle(const QRect& value);
    [[nodiscard]] SizeGrip ActiveSizeGrip() const { return activeSizeGrip; }
    [[nodiscard]] const SizeGripSquares& SizeGrips() const { return sizeGrips; }
    [[nodiscard]] ShapeHistory& GetShapeHistory();
    [[nodiscard]] DrawToolbar* Toolbar() const;
    [[nodiscard]] StylePanel* GetStylePanel() const;
    [[nodiscard]] TextInputBox* TextBox() const;
    [[nodiscard]] QMenu* ContextMenu() const;
    [[nodiscard]] bool IsPointerConfined() const { return confinement != nullptr; }

protected:
    void OnShown() override;
    void OnClosed() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Sees every key of the editor's windows before the focused child does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    void ProcessCmdKey(QKeyEvent& event, bool& handled);

    // Window hover.
    void HoverWindowAt(QPoint point, bool deep);
    void HoverForModifierKey(const QKeyEvent& event);
    void HideWindowHighlight();
    [[nodiscard]] const WindowNode* FindWindowNode(QPoint point, bool deep) const;
    [[nodiscard]] QRect ScreenToOverlay(const QRect& screenRect) const;
    [[nodiscard]] DesktopLayout Desktop() const;

    // Selection.
    QRect SetRawSelection(const QRect& raw);
    void SelectFromDrag(QPoint point);
    void HitTestSizeGrip(QPoint point);
    void ResizeSelection(QPoint point);
    void CompleteSelection();
    void ClearSelection();
    void OnReselectClick();
    [[nodiscard]] bool IsSelectionDrag() const;
    // Where the size label of a selection being dragged is painted.
    [[nodiscard]] QRect SizeLabelArea(const QRect& selection) const;
    [[nodiscard]] bool IsDrawingDrag() const;
    void SetStandardElementsVisible(bool visible, QPoint center);

    // Annotation.
    [[nodiscard]] DrawStyle CurrentDrawStyle() const;
    void ShowToolbar();
    void ShowWhiteboardToolbar();
    void ShowFullScreenToolbar();
    void HideToolbar();
    void OnDrawStyleChanged();
    void CommitShape(QPoint point);
    // The point of the selection nearest to a drawing drag's pointer; a pointer that got past the
    // barriers is put back inside.
    QPoint HoldInSelection(QPoint point);
    // Ends a drawing drag without a shape and frees the pointer.
    void CancelDrawingDrag();
    void OnTextBoxLostFocus();
    void OnUndoClick();
    void ConfineCursor(bool wholeWindow);

    // Outputs.
    void CloseAfterOutput();
    void OnCopyClick();
    void OnSaveClick();
    void OnSendEmailClick();
    void OnEditInPaintClick();
    void OnEditInEditorClick();
    void OnAcceptClick();
    void OnExitClick();
    void RenderResult();
    QImage GetResultImage();
    ClipOutputs& Outputs();
    void AcceptFromDoubleClick();
    // The whiteboard's tip beside its toolbar, once the editor is active.
    static void PlayShutterSound();

    // The toolbar, style panel, text box, context menu and shapes.
    std::unique_ptr<AnnotationSession> session;
    QAction* reselectMenuItem = nullptr;

    QImage image;
    ClipOutputs::Services outputServices;
    std::unique_ptr<ClipOutputs> outputs;
    QCursor normalCursor{Qt::ArrowCursor};
    QCursor drawingCursor{Qt::CrossCursor};
    QPoint mouseDownPoint;
    QPoint mouseMovePoint;
    // What the rubber band last painted, repainted when it moves or ends.
    QRect previewExtent;
    bool isMouseDown = false;
    QRect selectionRectangle;
    QRect rawSelectionRectangle;
    SizeGripSquares sizeGrips;
    const WindowNode* hoverNode = nullptr;
    QRect hoverRectangle;
    bool hasSelection = false;
    bool closedByOutput = false;
    SizeGrip activeSizeGrip = SizeGrip::None;
    bool fullScreenMode = false;
    bool whiteboardMode = false;

    std::unique_ptr<platform::x11::PointerConfinement> confinement;
    // The press being delivered has already committed the text box (through its focus loss).
    bool pressCommittedText = false;
};

} // namespace capture
