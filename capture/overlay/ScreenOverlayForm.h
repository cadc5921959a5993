#pragma once

#include "capture/overlay/OverlayElement.h"
#include "platform/Status.h"
#include "platform/drawing/ImageFormats.h"
#include "platform/forms/Form.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <memory>
#include <vector>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QPainter;

namespace platform::system {
class PagePrefaulter;
}
namespace platform::x11 {
class OverlayStacking;
}

namespace capture {

class CrosshairElement;
class InfoBalloon;
class MagnifierLens;

// Base of every full-desktop tool: a borderless top-most window over the whole virtual desktop
// showing the screenshot taken when it was built, with overlay elements painted on top.
// Client point p is screen point p + screenOrigin.
class ScreenOverlayForm : public platform::forms::Form {
    Q_OBJECT

public:
    explicit ScreenOverlayForm(QWidget* parent = nullptr);
    ~ScreenOverlayForm() override;

    [[nodiscard]] QImage CaptureOwnBounds() const;
    QRect ClientBounds() const;
    void AcceptAndClose();
    void CancelAndClose();

    // Takes the element, makes this window its owner and appends it (painted last, so on top).
    OverlayElement* AddElement(std::unique_ptr<OverlayElement> element);
    template <class T> T* AddElement(std::unique_ptr<T> element) {
        T* raw = element.get();
        AddElement(std::unique_ptr<OverlayElement>(std::move(element)));
        return raw;
    }
    void PaintElements(QPainter& g);
    void ShowInfoBalloon(const QString& text, bool followMouse);
    void ShowMagnifier(bool followMouse);
    void ShowCrosshair(bool followMouse);

    // Repaints a client rectangle for an element; on the window's thread only.
    virtual void RepaintArea(const QRect& area);
    // Comes on screen only with what it needs to paint (OverlayResources).
    void setVisible(bool visible) override;

    QPoint screenOrigin;
    QImage screenImage;
    bool closeOnEscape = true;
    std::vector<std::unique_ptr<OverlayElement>> elements;
    CrosshairElement* crosshair = nullptr;
    InfoBalloon* infoBalloon = nullptr;
    MagnifierLens* magnifier = nullptr;

protected:
    [[nodiscard]] platform::Status WriteImageFile(const QImage& image, const QString& path,
                                                  platform::drawing::ImageFormat format) const;
    // The format is the one the file name's extension names.
    [[nodiscard]] platform::Status WriteImageFile(const QImage& image, const QString& path) const;

    void OnShown() override;
    void OnClosed() override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Nothing on the overlay shows focus: no repaint of the whole desktop when it changes.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void InitializeOverlayWindow();
    void PrepareBackingStore();

    // Faults the backing store's memory in while the screen is grabbed; done by the first paint.
    // Declared first: event() reads it, and events arrive while the members below are built.
    std::unique_ptr<platform::system::PagePrefaulter> backingStorePrefault;
    QSize prefaultedSize;
    // Keeps the overlay above every other window and its dialogs above it.
    platform::x11::OverlayStacking* stacking = nullptr;
    bool magnifierFollowsMouse = true;
    bool balloonFollowsMouse = true;
    bool crosshairFollowsMouse = true;
};

} // namespace capture
