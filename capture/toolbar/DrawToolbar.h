#pragma once

#include "capture/shapes/DrawStyle.h"
#include "capture/skin/ClipColorTable.h"

#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QKeyEvent;
class QMenu;

namespace capture {

class ControlDragger;
class ToolStrip;
class ToolStripItem;

// Where the host has put the toolbar relative to the selection; the toolbar only keeps it.
enum class DrawToolsDockStyle { None = 0, Top = 1, BottomUp = 2, Bottom = 3 };

// The rounded tool strip beside the selection: seven annotation tools, a pen-width box, Undo,
// Close and an output menu. It keeps the chosen tool and reports the user's actions; the host
// reads CurrentTool and LineWidth when it draws and subscribes to the output items itself.
class DrawToolbar : public QWidget {
    Q_OBJECT
public:
    // Ctrl+Z as a platform key value: Control 0x20000 plus Z 0x5A.
    static constexpr int kUndoKey = 0x2005A;
    // Widths outside this range are treated like text that is no number.
    static constexpr int kMaxLineWidth = 100;

    explicit DrawToolbar(QWidget* parent = nullptr);
    ~DrawToolbar() override;

    [[nodiscard]] DrawStyle CurrentTool() const { return currentTool; }
    // The pen width in pixels from the width box; a box without a usable number is put back to
    // its default entry and gives 2.
    [[nodiscard]] float LineWidth();

    [[nodiscard]] DrawToolsDockStyle DockStyle() const { return dockStyle; }
    void SetDockStyle(DrawToolsDockStyle value) { dockStyle = value; }

    // Made with default colours on first read.
    [[nodiscard]] const ClipColorTable& ColorTable() const;
    // Also installs a renderer over the table on the strip, which hides its grip again.
    void SetColorTable(std::shared_ptr<const ClipColorTable> table);

    // Compact: the Accept button ends the strip in place of the output drop-down.
    void SetCompactMode(bool compact);
    [[nodiscard]] bool CompactMode() const { return compactMode; }

    // Unchecks the Blur button and the current tool's button; CurrentTool stays.
    void UncheckToolButtons();
    // No tool, no button checked, no event.
    void ResetTool();

    // Ctrl+Z clicks Undo and returns true; every other key value returns false.
    bool HandleShortcut(int keyValue);

    // The output items the host subscribes to.
    [[nodiscard]] QAction* CopyToolStripMenuItem() const { return copyToolStripMenuItem; }
    [[nodiscard]] QAction* SaveMenuItem() const { return saveToolStripMenuItem; }
    [[nodiscard]] QAction* ToolStripMenuItemSendEmail() const { return toolStripMenuItemSendEmail; }
    [[nodiscard]] QAction* ToolStripMenuItemEditInEditor() const {
        return toolStripMenuItemEditInEditor;
    }
    [[nodiscard]] QAction* EditInPaintToolStripMenuItem() const {
        return editInPaintToolStripMenuItem;
    }
    [[nodiscard]] QAction* OptionMenuItem() const { return optionMenuItem; }
    [[nodiscard]] QAction* OpenFolderMenuItem() const { return openFolderMenuItem; }

    [[nodiscard]] ToolStrip& Strip() const { return *toolStrip; }
    [[nodiscard]] QComboBox* WidthComboBox() const { return widthComboBox; }
    [[nodiscard]] QMenu* OutputMenu() const { return outputMenu; }
    [[nodiscard]] ToolStripItem* AcceptButton() const { return acceptButton; }

    [[nodiscard]] QSize sizeHint() const override { return {224, 29}; }

    // Platform key value (key code, Shift 0x10000, Control 0x20000, Alt 0x40000) of a key event.
    [[nodiscard]] static int KeyValue(const QKeyEvent& event);

signals:
    void ToolChanged();
    void UndoClicked();
    void CloseClicked();
    void AcceptClicked();

protected:
    virtual void OnToolChanged();
    virtual void OnUndoClicked();
    virtual void OnCloseClicked();
    virtual void OnAcceptClicked();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void InitializeComponent();
    void OnItemClicked(ToolStripItem* item);
    [[nodiscard]] ToolStripItem* ButtonOf(DrawStyle tool) const;
    void UpdateRegion();

    mutable std::shared_ptr<const ClipColorTable> colorTable;
    DrawStyle currentTool = DrawStyle::None;
    ToolStripItem* checkedToolButton = nullptr;
    std::unique_ptr<ControlDragger> controlDragger;
    bool compactMode = false;
    DrawToolsDockStyle dockStyle = DrawToolsDockStyle::None;

    ToolStrip* toolStrip = nullptr;
    ToolStripItem* blurButton = nullptr;
    ToolStripItem* highlightButton = nullptr;
    ToolStripItem* rectangleButton = nullptr;
    ToolStripItem* ellipseButton = nullptr;
    ToolStripItem* textButton = nullptr;
    ToolStripItem* arrowButton = nullptr;
    ToolStripItem* lineButton = nullptr;
    ToolStripItem* widthItem = nullptr;
    QComboBox* widthComboBox = nullptr;
    ToolStripItem* toolSeparator = nullptr;
    ToolStripItem* undoButton = nullptr;
    ToolStripItem* undoSeparator = nullptr;
    ToolStripItem* closeButton = nullptr;
    ToolStripItem* outputDropDownButton = nullptr;
    ToolStripItem* acceptButton = nullptr;
    QMenu* outputMenu = nullptr;
    QAction* copyToolStripMenuItem = nullptr;
    QAction* saveToolStripMenuItem = nullptr;
    QAction* toolStripMenuItemSendEmail = nullptr;
    QAction* toolStripMenuItemEditInEditor = nullptr;
    QAction* editInPaintToolStripMenuItem = nullptr;
    QAction* optionMenuItem = nullptr;
    QAction* openFolderMenuItem = nullptr;
};

} // namespace capture
