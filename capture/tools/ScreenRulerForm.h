#pragma once

#include <QFont>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QPainter;
class QTimer;

namespace platform::forms {
class LayeredFormHelper;
}

namespace capture {

// A translucent, borderless, top-most pixel ruler with a red line that follows the pointer.
// Modeless and self-owned: create it with new and show() it; it deletes itself when closed.
class ScreenRulerForm final : public QWidget {
    Q_OBJECT
public:
    // Where the pointer is, in screen coordinates.
    using PointerSource = std::function<QPoint()>;

    explicit ScreenRulerForm(QWidget* parent = nullptr);
    ~ScreenRulerForm() override;

    // Tests put their own pointer in place of the system's.
    void SetPointerSource(PointerSource source);

    // The window's opacity as set; the window system may round what it shows.
    [[nodiscard]] double Opacity() const { return opacity; }
    void SetOpacity(double value);

    // Keyboard resizing stops at this side length, so the ruler cannot shrink out of reach.
    static constexpr int MinimumSide = 10;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void InitializeComponent();
    [[nodiscard]] bool IsVertical() const;
    void MoveBy(int dx, int dy);
    void ResizeBy(int dw, int dh);
    void ChangeOpacityBy(double step);
    void verticalMenuItem_Toggled();
    void transparentMenuItem_Toggled(bool checked);
    void PaintScale(QPainter& painter, int length, int thickness) const;
    void PaintPointer(QPainter& painter, const QPoint& pointer, int thickness) const;

    platform::forms::LayeredFormHelper* layeredFormHelper = nullptr;
    std::optional<QFont> boldFont;
    double savedOpacity = 1.0;
    double opacity = 1.0;
    QTimer* redrawTimer = nullptr;
    PointerSource pointerSource;
    bool loaded = false;

    QMenu* contextMenu = nullptr;
    QMenu* moveMenuItem = nullptr;
    QAction* moveUpMenuItem = nullptr;
    QAction* moveDownMenuItem = nullptr;
    QAction* moveLeftMenuItem = nullptr;
    QAction* moveRightMenuItem = nullptr;
    QAction* verticalMenuItem = nullptr;
    QMenu* opacityMenuItem = nullptr;
    QAction* transparentMenuItem = nullptr;
    QAction* opacitySeparator1 = nullptr;
    QAction* moreOpaqueMenuItem = nullptr;
    QAction* lessOpaqueMenuItem = nullptr;
    QAction* opacitySeparator2 = nullptr;
    QAction* exitSeparator = nullptr;
    QAction* exitMenuItem = nullptr;
};

} // namespace capture
