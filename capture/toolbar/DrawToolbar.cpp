#include "capture/toolbar/DrawToolbar.h"

#include "capture/Resources.h"
#include "capture/skin/RoundedRectangle.h"
#include "capture/skin/SmoothingScope.h"
#include "capture/skin/ThemedToolStripRenderer.h"
#include "capture/toolbar/ControlDragger.h"
#include "capture/toolbar/ToolStrip.h"
#include "capture/toolbar/ToolStripItem.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRegion>

namespace capture {

namespace {

constexpr int kPadding = 2;
constexpr int kArcSize = 8;
constexpr int kDefaultWidthIndex = 1;
const QColor kMagenta(255, 0, 255);

} // namespace

DrawToolbar::DrawToolbar(QWidget* parent) : QWidget(parent) {
    InitializeComponent();
    connect(toolStrip, &ToolStrip::ItemClicked, this, &DrawToolbar::OnItemClicked);
    toolStrip->SetRenderer(std::make_shared<ThemedToolStripRenderer>(QStringLiteral("DrawToolbar")));

    blurButton->SetTag(DrawStyle::Blur);
    highlightButton->SetTag(DrawStyle::Highlight);
    rectangleButton->SetTag(DrawStyle::Rectangle);
    ellipseButton->SetTag(DrawStyle::Ellipse);
    textButton->SetTag(DrawStyle::Text);
    arrowButton->SetTag(DrawStyle::Arrow);
    lineButton->SetTag(DrawStyle::Line);

    SetCompactMode(false);
    // The skin hides the grip; the toolbar is dragged by its strip, so it shows it.
    toolStrip->SetGripVisible(true);
    controlDragger = std::make_unique<ControlDragger>();
    controlDragger->Attach(toolStrip, this, ControlDragger::Direction::Any);
    connect(acceptButton, &ToolStripItem::Clicked, this, &DrawToolbar::OnAcceptClicked);
}

DrawToolbar::~DrawToolbar() = default;

void DrawToolbar::InitializeComponent() {
    setObjectName(QStringLiteral("drawToolbar"));
    setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    // Qt hands an ignored press to the parent; the editor beneath must not see a press on the
    // toolbar as the start of a selection.
    setAttribute(Qt::WA_NoMousePropagation);
    toolStrip = new ToolStrip(this);

    const auto button = [this](const char* name, const QString& caption, const QImage& image,
                               bool keyed = true) {
        auto* item = new ToolStripItem(ItemKind::Button, QString::fromLatin1(name), this);
        item->SetText(caption);
        item->SetImage(image, keyed ? std::optional<QColor>(kMagenta) : std::nullopt);
        item->SetSize({23, 29});
        return item;
    };
    const auto separator = [this](const char* name) {
        auto* item = new ToolStripItem(ItemKind::Separator, QString::fromLatin1(name), this);
        item->SetBaseMargin({});
        item->SetSize({6, 32});
        return item;
    };

    blurButton = button("blurButton", tr("Blur"), Resources::draw_convolve());
    highlightButton = button("highlightButton", tr("Highlight"), Resources::Highlight16());
    rectangleButton = button("rectangleButton", tr("Rectangle"), Resources::Rectangular());
    ellipseButton = button("ellipseButton", tr("Ellipse"), Resources::Ellipse());
    textButton = button("textButton", tr("Text"), Resources::Text());
    arrowButton = button("arrowButton", tr("Arrow"), Resources::Arrow());
    lineButton = button("lineButton", tr("Free line"), Resources::Line());

    widthComboBox = new QComboBox(toolStrip);
    widthComboBox->setObjectName(QStringLiteral("widthComboBox"));
    widthComboBox->setEditable(true);
    // Out of the tab chain, as a strip's items are: a host window that is activated must keep
    // the keyboard itself (Escape) rather than hand it to the first box that takes focus.
    widthComboBox->setFocusPolicy(Qt::ClickFocus);
    widthComboBox->setInsertPolicy(QComboBox::NoInsert);
    widthComboBox->setToolTip(tr("Line width"));
    for (int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20, 24, 28, 32, 40, 50, 60})
        widthComboBox->addItem(QString::number(width));
    widthComboBox->setCurrentIndex(kDefaultWidthIndex);
    widthComboBox->view()->setMinimumWidth(75);
    widthItem = new ToolStripItem(ItemKind::ComboBox, QStringLiteral("widthComboBox"), this);
    widthItem->SetControl(widthComboBox);
    widthItem->SetBaseMargin({1, 0, 1, 0});
    widthItem->SetSize({50, 23});

    toolSeparator = separator("toolSeparator");
    undoButton = button("undoButton", tr("Undo"), Resources::Redo(), false);
    undoButton->SetToolTipText(tr("Undo the last shape (Ctrl+Z)"));
    undoSeparator = separator("undoSeparator");
    closeButton = button("closeButton", tr("Close"), Resources::Exit());

    outputMenu = new QMenu(this);
    outputMenu->setObjectName(QStringLiteral("outputMenu"));
    outputMenu->setToolTipsVisible(true);
    const auto menuItem = [this](const char* name, const QString& caption) {
        QAction* action = outputMenu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    copyToolStripMenuItem = menuItem("copyToolStripMenuItem", tr("Copy"));
    saveToolStripMenuItem = menuItem("saveToolStripMenuItem", tr("Save..."));
    saveToolStripMenuItem->setIcon(QIcon(QPixmap::fromImage(Resources::Save())));
    toolStripMenuItemSendEmail = menuItem("toolStripMenuItemSendEmail", tr("Send by e-mail"));
    toolStripMenuItemEditInEditor =
        menuItem("toolStripMenuItemEditInEditor", tr("Edit in image editor"));
    editInPaintToolStripMenuItem =
        menuItem("editInPaintToolStripMenuItem", tr("Edit in paint program"));
    editInPaintToolStripMenuItem->setToolTip(tr("Open the capture in the paint program"));
    outputMenu->addSeparator();
    optionMenuItem = menuItem("optionMenuItem", tr("Close after output"));
    optionMenuItem->setToolTip(tr("Close the capture window after copying, saving or sending"));
    openFolderMenuItem = menuItem("openFolderMenuItem", tr("Open folder after saving"));
    // Both start checked whatever the settings hold; nothing reads them back.
    for (QAction* check : {optionMenuItem, openFolderMenuItem}) {
        check->setCheckable(true);
        check->setChecked(true);
    }

    outputDropDownButton =
        new ToolStripItem(ItemKind::DropDownButton, QStringLiteral("outputDropDownButton"), this);
    outputDropDownButton->SetText(tr("Output"));
    outputDropDownButton->SetImage(Resources::Accept(), kMagenta);
    outputDropDownButton->SetSize({29, 29});
    outputDropDownButton->SetDropDown(outputMenu);

    acceptButton = button("acceptButton", tr("Accept"), Resources::Accept());

    for (ToolStripItem* item :
         {blurButton, highlightButton, rectangleButton, ellipseButton, textButton, arrowButton,
          lineButton, widthItem, toolSeparator, undoButton, undoSeparator, closeButton,
          outputDropDownButton})
        toolStrip->AddItem(item);
    // Not in the strip outside compact mode, but owned by it like every item.
    acceptButton->setParent(toolStrip);

    for (QObject* watched : {static_cast<QObject*>(widthComboBox),
                             static_cast<QObject*>(widthComboBox->lineEdit())})
        watched->installEventFilter(this);

    resize(364, 40);
}

float DrawToolbar::LineWidth() {
    bool ok = false;
    const int width = widthComboBox->currentText().trimmed().toInt(&ok, 10);
    if (!ok || width < 0 || width > kMaxLineWidth) {
        widthComboBox->setCurrentIndex(kDefaultWidthIndex);
        widthComboBox->setEditText(widthComboBox->itemText(kDefaultWidthIndex));
        return 2.0f;
    }
    return static_cast<float>(width);
}

const ClipColorTable& DrawToolbar::ColorTable() const {
    if (!colorTable)
        colorTable = std::make_shared<const ClipColorTable>();
    return *colorTable;
}

void DrawToolbar::SetColorTable(std::shared_ptr<const ClipColorTable> table) {
    colorTable = std::move(table);
    update();
    toolStrip->SetRenderer(std::make_shared<ThemedToolStripRenderer>(colorTable));
}

void DrawToolbar::SetCompactMode(bool compact) {
    compactMode = compact;
    toolStrip->RemoveItem(outputDropDownButton);
    toolStrip->RemoveItem(acceptButton);
    toolStrip->AddItem(compact ? acceptButton : outputDropDownButton);
}

ToolStripItem* DrawToolbar::ButtonOf(DrawStyle tool) const {
    switch (tool) {
    case DrawStyle::Rectangle:
        return rectangleButton;
    case DrawStyle::Ellipse:
        return ellipseButton;
    case DrawStyle::Arrow:
        return arrowButton;
    case DrawStyle::Text:
        return textButton;
    case DrawStyle::Line:
        return lineButton;
    case DrawStyle::Highlight:
        return highlightButton;
    case DrawStyle::Blur:
        return blurButton;
    case DrawStyle::None:
        break;
    }
    return nullptr;
}

void DrawToolbar::UncheckToolButtons() {
    blurButton->SetChecked(false);
    if (ToolStripItem* button = ButtonOf(currentTool))
        button->SetChecked(false);
}

void DrawToolbar::ResetTool() {
    UncheckToolButtons();
    checkedToolButton = nullptr;
    currentTool = DrawStyle::None;
}

void DrawToolbar::OnItemClicked(ToolStripItem* item) {
    if (const std::optional<DrawStyle> tag = item->Tag()) {
        UncheckToolButtons();
        if (*tag == currentTool) {
            currentTool = DrawStyle::None;
            checkedToolButton = nullptr;
        } else {
            currentTool = *tag;
            if (checkedToolButton && checkedToolButton != item)
                checkedToolButton->SetChecked(false);
            item->SetChecked(true);
            checkedToolButton = item;
        }
        OnToolChanged();
    } else if (item == undoButton) {
        OnUndoClicked();
    } else if (item == closeButton) {
        OnCloseClicked();
    }
}

bool DrawToolbar::HandleShortcut(int keyValue) {
    if (keyValue != kUndoKey)
        return false;
    undoButton->PerformClick();
    return true;
}

int DrawToolbar::KeyValue(const QKeyEvent& event) {
    int value = event.key() & 0xFFFF;
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & Qt::ShiftModifier)
        value |= 0x10000;
    if (mods & Qt::ControlModifier)
        value |= 0x20000;
    if (mods & Qt::AltModifier)
        value |= 0x40000;
    return value;
}

bool DrawToolbar::eventFilter(QObject* watched, QEvent* event) {
    // The width box would take Ctrl+Z as its own undo; the toolbar's shortcuts come first.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (KeyValue(*key) == kUndoKey) {
            key->accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        if (HandleShortcut(KeyValue(*static_cast<QKeyEvent*>(event))))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DrawToolbar::keyPressEvent(QKeyEvent* event) {
    if (HandleShortcut(KeyValue(*event)))
        return;
    QWidget::keyPressEvent(event);
}

void DrawToolbar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QRect inner = contentsRect();
    // Docked to the top at the skin's height, whatever the toolbar's own height.
    toolStrip->setGeometry(inner.x(), inner.y(), inner.width(), toolStrip->PreferredHeight());
    UpdateRegion();
}

void DrawToolbar::UpdateRegion() {
    const QPainterPath path = RoundedRectangle::CreatePath(rect(), kArcSize, RoundStyle::All, false);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void DrawToolbar::paintEvent(QPaintEvent*) {
    QPainter g(this);
    SmoothingScope smoothing(g);
    const QPainterPath outline = RoundedRectangle::CreatePath(rect(), kArcSize, RoundStyle::All,
                                                              false);
    g.fillPath(outline, ColorTable().BackColor());
    g.translate(0.5, 0.5);
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(ColorTable().BorderColor(), 1));
    g.drawPath(outline);
    g.drawPath(RoundedRectangle::CreatePath(rect(), kArcSize, RoundStyle::All, true));
}

void DrawToolbar::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    // The overlay beneath shows a cross.
    setCursor(Qt::ArrowCursor);
}

void DrawToolbar::OnToolChanged() { emit ToolChanged(); }
void DrawToolbar::OnUndoClicked() { emit UndoClicked(); }
void DrawToolbar::OnCloseClicked() { emit CloseClicked(); }
void DrawToolbar::OnAcceptClicked() { emit AcceptClicked(); }

} // namespace capture
