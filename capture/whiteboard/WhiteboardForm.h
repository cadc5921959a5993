#pragma once

#include "capture/editor/ClipOutputs.h"
#include "capture/overlay/ScreenOverlayForm.h"
#include "capture/skin/ClipColorTable.h"
#include "platform/drawing/ImageFormats.h"

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <memory>

class QAction;
class QMenu;

namespace platform::forms {
class MessageHelper;
}
namespace platform::x11 {
class PointerConfinement;
}

namespace capture {

class AnnotationSession;
class DrawToolbar;
class ShapeHistory;
class StylePanel;
class TextInputBox;

// Drawing straight onto the frozen desktop: the whole window is the drawing area, with the
// region editor's toolbar, style panel, text box and shapes but no selection. It ends with OK
// (the desktop with its drawing in Image) or Cancel; Save writes a file and keeps it open.
class WhiteboardForm : public ScreenOverlayForm {
    Q_OBJECT

public:
    // The desktop services behind Save; tests replace them. Empty members take the real ones.
    struct Services {
        ClipOutputs::SaveFileNameAsker askSaveFileName;
        platform::forms::MessageHelper* messages = nullptr;
    };

    explicit WhiteboardForm(QWidget* parent = nullptr);
    ~WhiteboardForm() override;

    // Made with default colours on first read; setting it reskins the menu, toolbar and panel.
    [[nodiscard]] const ClipColorTable& ColorTable() const;
    void SetColorTable(std::shared_ptr<const ClipColorTable> table);
    // The rendered desktop with its drawing after Accept, Save or a double click; null before.
    [[nodiscard]] const QImage& Image() const { return image; }
    [[nodiscard]] const QCursor& NormalCursor() const { return normalCursor; }
    void SetNormalCursor(const QCursor& cursor) { normalCursor = cursor; }
    [[nodiscard]] const QCursor& DrawingCursor() const { return drawingCursor; }
    void SetDrawingCursor(const QCursor& cursor) { drawingCursor = cursor; }
    void SetServices(Services value) { services = std::move(value); }

    // The format a file name's extension names, compared in lower case; BMP for any other.
    [[nodiscard]] static platform::drawing::ImageFormat ImageFormatFromFileName(const QString& fileName);
    // ".jpg" and ".jpeg" give JPEG, ".png" PNG, ".gif" GIF; anything else, "" included, BMP.
    [[nodiscard]] static platform::drawing::ImageFormat ImageFormatFromExtension(const QString& extension);
    // Keeps the pointer inside the screen rectangle while the result lives; null for the whole
    // desktop or when the X server refuses.
    [[nodiscard]] static std::unique_ptr<platform::x11::PointerConfinement>
    ClipCursorTo(const QRect& screenRect);

    // Within the capture core.
    [[nodiscard]] QRect DrawingBounds() const { return ClientBounds(); }
    [[nodiscard]] ShapeHistory& GetShapeHistory();
    [[nodiscard]] bool CanClearAll() const { return canClearAll; }
    [[nodiscard]] DrawToolbar* Toolbar() const;
    [[nodiscard]] StylePanel* GetStylePanel() const;
    [[nodiscard]] TextInputBox* TextBox() const;
    [[nodiscard]] QMenu* ContextMenu() const;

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

private:
    void InitializeComponent();

    void ShowToolbar();
    void OnUndoClick();
    void OnClearClick();
    void OnAcceptClick();
    void OnExitClick();
    void OnSaveClick();
    void RenderResult();
    platform::forms::MessageHelper& Messages() const;

    std::unique_ptr<AnnotationSession> session;
    QAction* clearMenuItem = nullptr;

    QImage image;
    Services services;
    QCursor normalCursor{Qt::ArrowCursor};
    QCursor drawingCursor{Qt::CrossCursor};
    QPoint mouseDownPoint;
    QPoint mouseMovePoint;
    bool isMouseDown = false;
    bool canClearAll = true;
    // A press has reached this window: a double click is only one when its first click was here.
    bool pressedHere = false;
};

} // namespace capture
