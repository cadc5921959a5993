#include "capture/whiteboard/WhiteboardForm.h"

#include "capture/Resources.h"
#include "capture/editor/AnnotationTools.h"
#include "capture/editor/ResultRenderer.h"
#include "capture/editor/SaveFileName.h"
#include "capture/editor/ScreenClipForm.h"
#include "capture/editor/SelectionGeometry.h"
#include "capture/editor/TextInputBox.h"
#include "capture/editor/ToolbarPlacement.h"
#include "capture/editor/WindowTree.h"
#include "capture/shapes/ShapeHistory.h"
#include "capture/skin/SkinMenuStyle.h"
#include "capture/skin/ThemedToolStripRenderer.h"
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
#include <QToolTip>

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

    drawToolbar->show();
    stylePanel->hide();
    textBox->hide();
    setCursor(normalCursor);
    SkinMenuStyle::Install(*contextMenu, StripKind::ContextMenu,
                           std::make_shared<ThemedToolStripRenderer>(Resources::ScreenCapture()));

    connect(textBox, &TextInputBox::LostFocus, this, &WhiteboardForm::CommitTextInput);
    connect(stylePanel, &StylePanel::ColorChanged, this, &WhiteboardForm::OnStyleColorChanged);
    connect(drawToolbar, &DrawToolbar::CloseClicked, this, &WhiteboardForm::OnExitClick);
    connect(drawToolbar, &DrawToolbar::AcceptClicked, this, &WhiteboardForm::OnAcceptClick);
    connect(drawToolbar->SaveMenuItem(), &QAction::triggered, this, &WhiteboardForm::OnSaveClick);
    connect(drawToolbar, &DrawToolbar::UndoClicked, this, &WhiteboardForm::OnUndoClick);
    connect(drawToolbar, &DrawToolbar::ToolChanged, this, &WhiteboardForm::OnDrawStyleChanged);
    connect(exitMenuItem, &QAction::triggered, this, &WhiteboardForm::OnExitClick);
    connect(acceptMenuItem, &QAction::triggered, this, &WhiteboardForm::OnAcceptClick);
    connect(saveMenuItem, &QAction::triggered, this, &WhiteboardForm::OnSaveClick);
    connect(undoMenuItem, &QAction::triggered, this, &WhiteboardForm::OnUndoClick);
    connect(clearMenuItem, &QAction::triggered, this, &WhiteboardForm::OnClearClick);
}

WhiteboardForm::~WhiteboardForm() {
    // The base destructor closes the window, which takes the focus from the text box; by then
    // this part of the window is gone and must hear nothing.
    for (QObject* child : {static_cast<QObject*>(textBox), static_cast<QObject*>(stylePanel),
                           static_cast<QObject*>(drawToolbar)})
        disconnect(child, nullptr, this, nullptr);
}

void WhiteboardForm::InitializeComponent() {
    setObjectName(QStringLiteral("WhiteboardForm"));
    setWindowTitle(tr("Whiteboard"));

    // Added text box first, so that it lies in front of the panel and the toolbar.
    textBox = new TextInputBox(this);
    textBox->setGeometry(2, 233, 100, 21);
    stylePanel = new StylePanel(this);
    stylePanel->setObjectName(QStringLiteral("stylePanel"));
    stylePanel->setGeometry(2, 189, StylePanel::kLineModeWidth, StylePanel::kHeight);
    stylePanel->setContentsMargins(2, 2, 2, 2);
    stylePanel->setCursor(Qt::PointingHandCursor);
    drawToolbar = new DrawToolbar(this);
    drawToolbar->setObjectName(QStringLiteral("drawToolbar"));
    drawToolbar->setGeometry(2, 154, 500, 30);
    drawToolbar->setContentsMargins(2, 2, 2, 2);
    textBox->raise();

    contextMenu = new QMenu(this);
    contextMenu->setObjectName(QStringLiteral("contextMenu"));
    const auto entry = [this](const char* name, const QString& text, const QImage& icon) {
        QAction* action = contextMenu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        if (!icon.isNull())
            action->setIcon(QIcon(QPixmap::fromImage(icon)));
        return action;
    };
    undoMenuItem = entry("undoMenuItem", tr("Undo"), Resources::Redo());
    clearMenuItem = entry("clearMenuItem", tr("Clear"), QImage());
    menuSeparator1 = contextMenu->addSeparator();
    acceptMenuItem = entry("acceptMenuItem", tr("Accept"), Resources::Accept());
    saveMenuItem = entry("saveMenuItem", tr("Save..."), Resources::Save());
    menuSeparator2 = contextMenu->addSeparator();
    exitMenuItem = entry("exitMenuItem", tr("Exit"), Resources::Exit());
}

// ---------------------------------------------------------------------------------------------
// Public members

const ClipColorTable& WhiteboardForm::ColorTable() const {
    if (!colorTable)
        colorTable = std::make_shared<const ClipColorTable>();
    return *colorTable;
}

void WhiteboardForm::SetColorTable(std::shared_ptr<const ClipColorTable> table) {
    colorTable = std::move(table);
    RepaintArea(ClientBounds());
    SkinMenuStyle::Install(*contextMenu, StripKind::ContextMenu,
                           std::make_shared<ThemedToolStripRenderer>(colorTable));
    drawToolbar->SetColorTable(colorTable);
    stylePanel->SetColorTable(colorTable);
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
    if (!shapeHistory)
        shapeHistory = std::make_unique<ShapeHistory>();
    return *shapeHistory;
}

// ---------------------------------------------------------------------------------------------
// Pointer

void WhiteboardForm::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    event->accept();
    pressedHere = true;
    clickShape = nullptr;
    if (textBox->isVisible()) {
        // The press that commits the text also begins a drag of the current tool.
        if (event->button() == Qt::LeftButton) {
            isMouseDown = true;
            mouseDownPoint = p;
            mouseMovePoint = p;
            CommitTextInput();
        }
        RepaintArea(ClientBounds());
        return;
    }
    if (event->button() == Qt::RightButton && isMouseDown) {
        // The menu its release opens would take the left release and leave the drag running;
        // the drag ends here, with no shape.
        isMouseDown = false;
        mouseDownPoint = QPoint(0, 0);
        LinePoints().clear();
        RepaintArea(ClientBounds());
        return;
    }
    if (event->button() == Qt::LeftButton && CurrentDrawStyle() != DrawStyle::None) {
        isMouseDown = true;
        mouseDownPoint = p;
        mouseMovePoint = p;
        if (CurrentDrawStyle() == DrawStyle::Line)
            LinePoints().push_back(p);
    }
}

void WhiteboardForm::mouseMoveEvent(QMouseEvent* event) {
    ScreenOverlayForm::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    const DrawStyle tool = CurrentDrawStyle();
    if (isMouseDown && tool != DrawStyle::None) {
        mouseMovePoint = p;
        if (tool == DrawStyle::Line)
            LinePoints().push_back(p);
        RepaintArea(ClientBounds());
    } else if (event->buttons() == Qt::NoButton && tool != DrawStyle::None) {
        setCursor(SelectionGeometry::Contains(DrawingBounds(), p) ? drawingCursor : normalCursor);
    }
}

void WhiteboardForm::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    event->accept();
    if (event->button() == Qt::RightButton) {
        contextMenu->popup(mapToGlobal(p));
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    mouseMovePoint = p;
    RepaintArea(ClientBounds());
    // A release whose press did not reach this window began no drag.
    if (isMouseDown && CurrentDrawStyle() != DrawStyle::None)
        CommitShape(p);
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
    ShapeHistory& history = GetShapeHistory();
    if (clickShape && history.Count() > 0 && history.Shapes().back().get() == clickShape) {
        EndTextInput();
        history.Undo();
    }
    clickShape = nullptr;
    isMouseDown = false;
    RenderResult();
    AcceptAndClose();
}

void WhiteboardForm::enterEvent(QEnterEvent* event) {
    ScreenOverlayForm::enterEvent(event);
    setCursor(normalCursor);
}

// ---------------------------------------------------------------------------------------------
// Annotation

DrawStyle WhiteboardForm::CurrentDrawStyle() const {
    return drawToolbar->CurrentTool();
}

QColor WhiteboardForm::CurrentColor() const {
    return stylePanel->SelectedColor();
}

int WhiteboardForm::CurrentFontSize() const {
    return stylePanel->FontSize();
}

std::vector<QPoint>& WhiteboardForm::LinePoints() {
    if (!linePoints) {
        linePoints = std::make_unique<std::vector<QPoint>>();
        linePoints->reserve(100);
    }
    return *linePoints;
}

void WhiteboardForm::ShowToolbar() {
    const ToolbarPosition position =
        ToolbarPlacement::PlaceWhiteboardToolbar(ClientBounds(), drawToolbar->size(), WidestStylePanel(),
                                                 OverlayDesktop(screenOrigin, ClientBounds()));
    drawToolbar->move(position.location);
    drawToolbar->SetDockStyle(static_cast<DrawToolsDockStyle>(position.dock));
    drawToolbar->show();
    drawToolbar->raise();
}

void WhiteboardForm::ShowStylePanel() {
    stylePanel->move(ToolbarPlacement::PlaceStylePanel(
        drawToolbar->geometry(), static_cast<ToolbarDock>(drawToolbar->DockStyle()), stylePanel->size()));
    stylePanel->show();
    stylePanel->raise();
}

void WhiteboardForm::HideStylePanel() {
    if (!stylePanel->isVisible())
        return;
    stylePanel->hide();
    stylePanel->Reset();
}

void WhiteboardForm::OnDrawStyleChanged() {
    switch (CurrentDrawStyle()) {
    case DrawStyle::None:
    case DrawStyle::Blur:
    case DrawStyle::Highlight:
        HideStylePanel();
        break;
    case DrawStyle::Rectangle:
    case DrawStyle::Ellipse:
    case DrawStyle::Arrow:
    case DrawStyle::Line:
        stylePanel->Reset();
        ShowStylePanel();
        break;
    case DrawStyle::Text:
        stylePanel->ResetForText();
        ShowStylePanel();
        break;
    }
}

void WhiteboardForm::CommitShape(QPoint point) {
    const DrawStyle tool = CurrentDrawStyle();
    ToolGesture gesture{tool, mouseDownPoint, point, {}, CurrentColor(), drawToolbar->LineWidth()};
    std::unique_ptr<DrawingShape> shape;
    if (tool == DrawStyle::Text) {
        BeginTextInput();
        // The shape's area is the box's, grown back by the pixel the box leaves on each side.
        if (textBox->isVisible())
            shape = AnnotationTools::CreatePendingText(textBox->geometry().adjusted(-1, -1, 1, 1),
                                                       gesture.color, gesture.width, font());
    } else {
        if (tool == DrawStyle::Line)
            gesture.stroke = LinePoints();
        shape = AnnotationTools::CreateShape(gesture, screenImage);
    }
    // Every stroke starts with its own first point.
    LinePoints().clear();
    if (!shape)
        return;
    clickShape = point == mouseDownPoint ? shape.get() : nullptr;
    GetShapeHistory().Add(std::move(shape));
    RepaintArea(ClientBounds());
}

void WhiteboardForm::BeginTextInput() {
    if (!SelectionGeometry::Contains(DrawingBounds(), mouseDownPoint))
        return;
    // A click on the window must not take the focus from the box: the press handler decides
    // which presses commit, and a right press does not.
    setFocusPolicy(Qt::TabFocus);
    textBox->Open(SelectionGeometry::NormalizeRectangle(
                      SelectionGeometry::DragRectangle(mouseDownPoint, mouseMovePoint)),
                  CurrentFontSize(), CurrentColor());
}

void WhiteboardForm::EndTextInput() {
    if (!textBox->isVisible())
        return;
    // Closing is no commit: the focus the box loses here must not write its text.
    const QSignalBlocker blocker(textBox);
    setFocusPolicy(Qt::StrongFocus);
    // The window keeps the keyboard, so that Escape still reaches it.
    if (textBox->hasFocus())
        setFocus(Qt::OtherFocusReason);
    textBox->Close();
}

void WhiteboardForm::CommitTextInput() {
    if (!textBox->isVisible())
        return;
    const QString text = textBox->toPlainText();
    const QFont boxFont = textBox->font();
    const QColor color = textBox->TextColor();
    EndTextInput();
    if (AnnotationTools::CommitPendingText(GetShapeHistory(), text, boxFont, color))
        clickShape = nullptr;
    RepaintArea(ClientBounds());
}

void WhiteboardForm::OnStyleColorChanged() {
    if (CurrentDrawStyle() == DrawStyle::Text && textBox->isVisible())
        textBox->SetTextColor(CurrentColor());
}

void WhiteboardForm::OnUndoClick() {
    ShapeHistory& history = GetShapeHistory();
    if (history.Count() > 0) {
        history.Undo();
        clickShape = nullptr;
    } else {
        OnClearClick();
    }
    RepaintArea(ClientBounds());
}

void WhiteboardForm::OnClearClick() {
    if (!canClearAll)
        return;
    // Clear works once for the window's life, as does an Undo with nothing left to take back.
    canClearAll = false;
    clearMenuItem->setEnabled(false);
    EndTextInput();
    GetShapeHistory().Clear();
    clickShape = nullptr;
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
    QToolTip::showText(drawToolbar->mapToGlobal(QPoint(50, -50)), Resources::ToolTipStartWhiteboard(),
                       drawToolbar);
}

void WhiteboardForm::OnClosed() {
    {
        const QSignalBlocker blocker(textBox);
        textBox->Close();
    }
    if (shapeHistory)
        shapeHistory->Dispose();
    shapeHistory.reset();
    linePoints.reset();
    clickShape = nullptr;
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
    if (shapeHistory) {
        g.save();
        shapeHistory->PaintAll(g);
        g.restore();
    }
    const DrawStyle tool = CurrentDrawStyle();
    if (isMouseDown && tool != DrawStyle::None) {
        ToolGesture gesture{tool, mouseDownPoint, mouseMovePoint,
                            {},   CurrentColor(), drawToolbar->LineWidth()};
        if (tool == DrawStyle::Line)
            gesture.stroke = LinePoints();
        AnnotationTools::DrawPreview(g, gesture);
    }
}

} // namespace capture
