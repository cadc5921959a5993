#pragma once

#include "capture/editor/AnnotationTools.h"
#include "capture/shapes/DrawStyle.h"
#include "capture/skin/ClipColorTable.h"

#include <QColor>
#include <QPoint>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QImage;
class QMenu;
class QPainter;
class QString;

namespace capture {

class DrawToolbar;
class DrawingShape;
class ScreenOverlayForm;
class ShapeHistory;
class StylePanel;
class TextInputBox;
struct ToolbarPosition;

// What a window that annotates the frozen desktop (the region editor, the whiteboard) does
// with its toolbar, style panel, text box and context menu, and the shapes they leave. The
// window keeps its own drag state and decides where drawing is allowed; this does the rest.
class AnnotationSession {
public:
    // The window's children, made by it in its own layout.
    struct Controls {
        DrawToolbar* toolbar = nullptr;
        StylePanel* stylePanel = nullptr;
        TextInputBox* textBox = nullptr;
        QMenu* contextMenu = nullptr;
    };
    // The context menu's entries, top to bottom; the second is the window's own.
    struct MenuItems {
        QAction* undo = nullptr;
        QAction* second = nullptr;
        QAction* separator1 = nullptr;
        QAction* accept = nullptr;
        QAction* save = nullptr;
        QAction* separator2 = nullptr;
        QAction* exit = nullptr;
    };
    // The window's handlers for the toolbar's and the menu's common commands.
    struct Actions {
        std::function<void()> exit;
        std::function<void()> accept;
        std::function<void()> save;
        std::function<void()> undo;
        std::function<void()> toolChanged;
    };

    // Skins the menu with the initial theme.
    AnnotationSession(ScreenOverlayForm& host, Controls children);
    ~AnnotationSession();

    // Undo, the window's own entry (no picture), Accept, Save and Exit, with separators.
    static MenuItems BuildContextMenu(QMenu& menu, const char* secondName, const QString& secondText);
    // The toolbar's Close, Accept, Save and Undo, the same menu entries and the tool change go
    // to the actions; a colour change of the style panel recolours the open text box.
    void Connect(const MenuItems& items, Actions actions);
    // Before the window goes: what its children still send must reach nothing of it.
    void Disconnect();

    [[nodiscard]] DrawToolbar* Toolbar() const { return controls.toolbar; }
    [[nodiscard]] StylePanel* GetStylePanel() const { return controls.stylePanel; }
    [[nodiscard]] TextInputBox* TextBox() const { return controls.textBox; }
    [[nodiscard]] QMenu* ContextMenu() const { return controls.contextMenu; }

    // Made with default colours on first read.
    [[nodiscard]] const ClipColorTable& ColorTable() const;
    // Reskins the menu, the toolbar and the panel, and repaints the window.
    void SetColorTable(std::shared_ptr<const ClipColorTable> table);

    [[nodiscard]] DrawStyle CurrentTool() const;
    [[nodiscard]] QColor CurrentColor() const;
    [[nodiscard]] int CurrentFontSize() const;
    // Made on first use.
    [[nodiscard]] ShapeHistory& History();
    // The freehand stroke so far; made on first use with room for 100 points.
    [[nodiscard]] std::vector<QPoint>& LinePoints();
    // With the Line tool, the point joins the stroke.
    void AddStrokePoint(QPoint point);
    // The drag from..to with the current tool, colour, width and, for Line, stroke.
    [[nodiscard]] ToolGesture Gesture(QPoint from, QPoint to);

    void PlaceToolbar(const ToolbarPosition& position);
    void ShowStylePanel();
    // Hiding also resets the panel.
    void HideStylePanel();
    // The panel as the newly chosen tool wants it: hidden for none, blur and highlight; reset
    // and shown for the outline tools; reset for text and shown.
    void ShowStyleForTool();
    // The tip beside the toolbar saying how to start, once the window is active: its own
    // activation, a moment after it is shown, would close a tip shown before it.
    void ShowWhiteboardTip();
    // The window's activation changed: a tip still waiting comes up now that it is active.
    void HostActivationChanged();

    // Leaves the shape of the drag from..to; Text opens the text box over the drag first when
    // area holds from, and its shape waits for the text. The gesture when a shape was added.
    std::optional<ToolGesture> CommitShape(QPoint from, QPoint to, const QRect& area,
                                           const QImage& screenshot);
    // The text box over the drag from..to, when area holds from.
    void OpenTextBox(const QRect& area, QPoint from, QPoint to);
    // Closes the box without writing its text.
    void EndTextInput();
    // Writes the box's text into the waiting text shape (none typed: the shape goes) and repaints.
    void CommitTextInput();
    void RecolorTextBox();
    // The waiting text shape takes the area the box's text has grown to.
    void FollowTextArea();

    // The last click's shape is forgotten: a double click no longer takes it back.
    void ForgetClick() { clickShape = nullptr; }
    // For a double click: the shape or text box its first click made was not meant.
    void TakeBackClick();
    // Takes back the newest shape; false when there is none.
    bool UndoNewest();
    // Closes the box without writing and empties the history.
    void ClearShapes();

    void PaintShapes(QPainter& g) const;
    void PaintPreview(QPainter& g, QPoint from, QPoint to);
    // When the window closes: the box shut without writing, the shapes and the stroke let go.
    void Close();

private:
    void RepaintAll();
    void ShowPendingTip();

    ScreenOverlayForm& host;
    Controls controls;
    mutable std::shared_ptr<const ClipColorTable> colorTable;
    std::unique_ptr<ShapeHistory> shapeHistory;
    std::unique_ptr<std::vector<QPoint>> linePoints;
    // The shape the last click (a release without movement) committed, so that a double click
    // that accepts can take back what its first click drew.
    const DrawingShape* clickShape = nullptr;
    bool tipPending = false;
};

} // namespace capture
