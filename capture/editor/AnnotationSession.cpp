#include "capture/editor/AnnotationSession.h"

#include "capture/Resources.h"
#include "capture/editor/SelectionGeometry.h"
#include "capture/editor/TextInputBox.h"
#include "capture/editor/ToolbarPlacement.h"
#include "capture/overlay/ScreenOverlayForm.h"
#include "capture/shapes/ShapeHistory.h"
#include "capture/shapes/TextShape.h"
#include "capture/skin/SkinMenuStyle.h"
#include "capture/skin/ThemedToolStripRenderer.h"
#include "capture/toolbar/DrawToolbar.h"
#include "capture/toolbar/StylePanel.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <utility>

namespace capture {

AnnotationSession::AnnotationSession(ScreenOverlayForm& host, Controls children)
    : host(host), controls(children) {
    SkinMenuStyle::Install(*controls.contextMenu, StripKind::ContextMenu,
                           std::make_shared<ThemedToolStripRenderer>(Resources::ScreenCapture()));
}

AnnotationSession::~AnnotationSession() = default;

AnnotationSession::MenuItems AnnotationSession::BuildContextMenu(QMenu& menu, const char* secondName,
                                                                 const QString& secondText) {
    const auto entry = [&menu](const char* name, const QString& text, const QImage& icon) {
        QAction* action = menu.addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        if (!icon.isNull())
            action->setIcon(QIcon(QPixmap::fromImage(icon)));
        return action;
    };
    const auto tr = [](const char* text) { return QCoreApplication::translate("AnnotationSession", text); };
    MenuItems items;
    items.undo = entry("undoMenuItem", tr("Undo"), Resources::Redo());
    items.second = entry(secondName, secondText, QImage());
    items.separator1 = menu.addSeparator();
    items.accept = entry("acceptMenuItem", tr("Accept"), Resources::Accept());
    items.save = entry("saveMenuItem", tr("Save..."), Resources::Save());
    items.separator2 = menu.addSeparator();
    items.exit = entry("exitMenuItem", tr("Exit"), Resources::Exit());
    return items;
}

void AnnotationSession::Connect(const MenuItems& items, Actions actions) {
    DrawToolbar* toolbar = controls.toolbar;
    const auto call = [](std::function<void()> action) { return [action = std::move(action)] { action(); }; };
    QObject::connect(controls.stylePanel, &StylePanel::ColorChanged, &host, [this] { RecolorTextBox(); });
    QObject::connect(controls.textBox, &TextInputBox::AreaChanged, &host, [this] { FollowTextArea(); });
    QObject::connect(toolbar, &DrawToolbar::CloseClicked, &host, call(actions.exit));
    QObject::connect(toolbar, &DrawToolbar::AcceptClicked, &host, call(actions.accept));
    QObject::connect(toolbar->SaveMenuItem(), &QAction::triggered, &host, call(actions.save));
    QObject::connect(toolbar, &DrawToolbar::UndoClicked, &host, call(actions.undo));
    QObject::connect(toolbar, &DrawToolbar::ToolChanged, &host, call(actions.toolChanged));
    QObject::connect(items.exit, &QAction::triggered, &host, call(actions.exit));
    QObject::connect(items.accept, &QAction::triggered, &host, call(actions.accept));
    QObject::connect(items.save, &QAction::triggered, &host, call(actions.save));
    QObject::connect(items.undo, &QAction::triggered, &host, call(actions.undo));
}

void AnnotationSession::Disconnect() {
    for (QObject* child :
         {static_cast<QObject*>(controls.textBox), static_cast<QObject*>(controls.stylePanel),
          static_cast<QObject*>(controls.toolbar)})
        QObject::disconnect(child, nullptr, &host, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Colours, tools and shapes

const ClipColorTable& AnnotationSession::ColorTable() const {
    if (!colorTable)
        colorTable = std::make_shared<const ClipColorTable>();
    return *colorTable;
}

void AnnotationSession::SetColorTable(std::shared_ptr<const ClipColorTable> table) {
    colorTable = std::move(table);
    SkinMenuStyle::Install(*controls.contextMenu, StripKind::ContextMenu,
                           std::make_shared<ThemedToolStripRenderer>(colorTable));
    controls.toolbar->SetColorTable(colorTable);
    controls.stylePanel->SetColorTable(colorTable);
    RepaintAll();
}

DrawStyle AnnotationSession::CurrentTool() const {
    return controls.toolbar->CurrentTool();
}

QColor AnnotationSession::CurrentColor() const {
    return controls.stylePanel->SelectedColor();
}

int AnnotationSession::CurrentFontSize() const {
    return controls.stylePanel->FontSize();
}

ShapeHistory& AnnotationSession::History() {
    if (!shapeHistory)
        shapeHistory = std::make_unique<ShapeHistory>();
    return *shapeHistory;
}

std::vector<QPoint>& AnnotationSession::LinePoints() {
    if (!linePoints) {
        linePoints = std::make_unique<std::vector<QPoint>>();
        linePoints->reserve(100);
    }
    return *linePoints;
}

void AnnotationSession::AddStrokePoint(QPoint point) {
    if (CurrentTool() == DrawStyle::Line)
        LinePoints().push_back(point);
}

ToolGesture AnnotationSession::Gesture(QPoint from, QPoint to) {
    ToolGesture gesture{CurrentTool(), from, to, {}, CurrentColor(), controls.toolbar->LineWidth()};
    if (gesture.tool == DrawStyle::Line)
        gesture.stroke = LinePoints();
    return gesture;
}

// ---------------------------------------------------------------------------------------------
// Toolbar and style panel

void AnnotationSession::PlaceToolbar(const ToolbarPosition& position) {
    DrawToolbar* toolbar = controls.toolbar;
    toolbar->SetDockStyle(static_cast<DrawToolsDockStyle>(position.dock));
    toolbar->move(position.location);
    toolbar->show();
    toolbar->raise();
}

void AnnotationSession::ShowStylePanel() {
    StylePanel* panel = controls.stylePanel;
    panel->move(ToolbarPlacement::PlaceStylePanel(controls.toolbar->geometry(),
                                                  static_cast<ToolbarDock>(controls.toolbar->DockStyle()),
                                                  panel->size()));
    panel->show();
    panel->raise();
}

void AnnotationSession::HideStylePanel() {
    if (!controls.stylePanel->isVisible())
        return;
    controls.stylePanel->hide();
    controls.stylePanel->Reset();
}

void AnnotationSession::ShowStyleForTool() {
    switch (CurrentTool()) {
    case DrawStyle::None:
    case DrawStyle::Blur:
    case DrawStyle::Highlight:
        HideStylePanel();
        break;
    case DrawStyle::Rectangle:
    case DrawStyle::Ellipse:
    case DrawStyle::Arrow:
    case DrawStyle::Line:
        controls.stylePanel->Reset();
        ShowStylePanel();
        break;
    case DrawStyle::Text:
        controls.stylePanel->ResetForText();
        ShowStylePanel();
        break;
    }
}

void AnnotationSession::ShowWhiteboardTip() {
    tipPending = true;
    if (host.isActiveWindow())
        ShowPendingTip();
}

void AnnotationSession::HostActivationChanged() {
    if (!tipPending || !host.isActiveWindow())
        return;
    // After the activation has been handled everywhere, the tooltip's own watch included.
    QTimer::singleShot(0, &host, [this] {
        if (host.isActiveWindow())
            ShowPendingTip();
    });
}

void AnnotationSession::ShowPendingTip() {
    if (std::exchange(tipPending, false))
        QToolTip::showText(controls.toolbar->mapToGlobal(QPoint(50, -50)), Resources::ToolTipStartWhiteboard(),
                           controls.toolbar);
}

// ---------------------------------------------------------------------------------------------
// Committing shapes and text

std::optional<ToolGesture> AnnotationSession::CommitShape(QPoint from, QPoint to, const QRect& area,
                                                          const QImage& screenshot) {
    const ToolGesture gesture = Gesture(from, to);
    std::unique_ptr<DrawingShape> shape;
    if (gesture.tool == DrawStyle::Text) {
        OpenTextBox(area, from, to);
        // The shape lies over the drag; the box inside it leaves a pixel on each side.
        if (controls.textBox->isVisible())
            shape = AnnotationTools::CreatePendingText(controls.textBox->Area(), gesture.color, gesture.width,
                                                       host.font());
    } else {
        shape = AnnotationTools::CreateShape(gesture, screenshot);
    }
    // Every stroke starts with its own first point.
    LinePoints().clear();
    if (!shape)
        return std::nullopt;
    clickShape = to == from ? shape.get() : nullptr;
    History().Add(std::move(shape));
    return gesture;
}

void AnnotationSession::OpenTextBox(const QRect& area, QPoint from, QPoint to) {
    if (!SelectionGeometry::Contains(area, from))
        return;
    // A click on the window must not take the focus from the box: which presses commit is the
    // window's press handler's rule, and a right press, for one, does not.
    host.setFocusPolicy(Qt::TabFocus);
    controls.textBox->Open(SelectionGeometry::NormalizeRectangle(SelectionGeometry::DragRectangle(from, to)),
                           CurrentFontSize(), CurrentColor());
}

void AnnotationSession::EndTextInput() {
    TextInputBox* textBox = controls.textBox;
    if (!textBox->isVisible())
        return;
    // Closing is no commit: the focus the box loses here must not write its text into the
    // pending shape, which the caller may be about to take back.
    const QSignalBlocker blocker(textBox);
    // The overlay's own policy again; the window keeps the keyboard, so that Escape still
    // reaches it.
    host.setFocusPolicy(Qt::StrongFocus);
    if (textBox->hasFocus())
        host.setFocus(Qt::OtherFocusReason);
    textBox->Close();
}

void AnnotationSession::CommitTextInput() {
    TextInputBox* textBox = controls.textBox;
    if (!textBox->isVisible())
        return;
    const QString text = textBox->toPlainText();
    const QFont boxFont = textBox->font();
    const QColor color = textBox->TextColor();
    EndTextInput();
    if (AnnotationTools::CommitPendingText(History(), text, boxFont, color))
        clickShape = nullptr;
    RepaintAll();
}

void AnnotationSession::FollowTextArea() {
    // A box that grows with its text takes its waiting shape along: the frame shows round what
    // is typed, and the text is laid out there when it is committed.
    TextShape* pending = shapeHistory ? AnnotationTools::PendingText(*shapeHistory) : nullptr;
    if (!pending || !controls.textBox->isVisible())
        return;
    const QRect before = pending->Bounds;
    const QRect area = controls.textBox->Area();
    pending->Bounds = area;
    pending->TextInfo.SetBounds(area);
    // The dashed frame, a pixel wide, on or just outside the bounds.
    host.RepaintArea(before.united(area).adjusted(-2, -2, 2, 2));
}

void AnnotationSession::RecolorTextBox() {
    if (CurrentTool() == DrawStyle::Text && controls.textBox->isVisible())
        controls.textBox->SetTextColor(CurrentColor());
}

void AnnotationSession::TakeBackClick() {
    ShapeHistory& history = History();
    if (clickShape && history.Count() > 0 && history.Shapes().back().get() == clickShape) {
        EndTextInput();
        history.Undo();
    }
    clickShape = nullptr;
}

bool AnnotationSession::UndoNewest() {
    ShapeHistory& history = History();
    if (history.Count() == 0)
        return false;
    // An open box belongs to the newest shape, its pending text: both go, so no text stays on
    // the screen that no output would hold.
    EndTextInput();
    history.Undo();
    clickShape = nullptr;
    return true;
}

void AnnotationSession::ClearShapes() {
    EndTextInput();
    History().Clear();
    clickShape = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Painting and closing

void AnnotationSession::PaintShapes(QPainter& g) const {
    if (!shapeHistory)
        return;
    g.save();
    shapeHistory->PaintAll(g);
    g.restore();
}

void AnnotationSession::PaintPreview(QPainter& g, QPoint from, QPoint to) {
    AnnotationTools::DrawPreview(g, Gesture(from, to));
}

void AnnotationSession::Close() {
    {
        const QSignalBlocker blocker(controls.textBox);
        controls.textBox->Close();
    }
    if (shapeHistory)
        shapeHistory->Dispose();
    shapeHistory.reset();
    linePoints.reset();
    clickShape = nullptr;
}

void AnnotationSession::RepaintAll() {
    host.RepaintArea(host.ClientBounds());
}

} // namespace capture
