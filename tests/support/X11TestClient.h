#pragma once

#include <QImage>
#include <QString>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <vector>

struct xcb_connection_t;
class QWidget;

namespace testing_support {

// A second X client, as a foreign program would be: it makes windows, reads back what the server
// and the window manager made of them, and moves, clicks and types as a user does (XTest).
// Windows, atoms and keysyms are the server's 32-bit ids. Needs DISPLAY; Ok() is false without a
// server.
class X11TestClient {
public:
    X11TestClient();
    ~X11TestClient();
    X11TestClient(const X11TestClient&) = delete;
    X11TestClient& operator=(const X11TestClient&) = delete;

    bool Ok() const;
    // For requests the helpers below do not cover.
    xcb_connection_t* Connection() const { return connection_; }
    std::uint32_t Root() const { return root_; }
    QRect RootRect() const;
    // Sends what is queued without waiting for it.
    void Flush() const;
    // Waits until the server has handled every request of this client.
    void Sync() const;

    // --- Windows

    // A mapped window at rect (screen coordinates) showing image, which must be rect's size.
    // Override-redirect windows are left alone by the window manager: no frame, no move.
    // Returns 0 when the server's format is not one this client can paint (depth 24, 32 bpp).
    std::uint32_t ShowWindow(const QRect& rect, const QImage& image, bool overrideRedirect = true);
    // Paints image into window at (0, 0) and waits until the server has done it.
    void Paint(std::uint32_t window, const QImage& image);
    // An undecorated, white, unmapped top-level window that asks to be placed exactly at rect.
    std::uint32_t CreateTopLevel(const QRect& rect);
    // A mapped white child of parent at rect (parent's coordinates).
    std::uint32_t CreateChild(std::uint32_t parent, const QRect& rect);
    void Map(std::uint32_t window);
    void DestroyWindow(std::uint32_t window);
    // Gives window the input focus directly, as a program that takes it would.
    void Focus(std::uint32_t window);
    std::uint32_t FocusedWindow() const;
    bool HasWindowManager() const;
    // Waits until the window manager has taken every window on (WM_STATE set and framed where it
    // frames); without a window manager until the server has mapped them.
    bool WaitManaged(const std::vector<std::uint32_t>& windows) const;
    // Asks the window manager to maximise window both ways and waits until it says it did.
    bool Maximize(std::uint32_t window);

    // --- Reading the screen and window properties

    bool IsViewable(std::uint32_t window) const;
    // Left alone by the window manager: menus, tooltips, overlays.
    bool IsOverrideRedirect(std::uint32_t window) const;
    // The window's inside in screen coordinates.
    QRect ScreenRect(std::uint32_t window) const;
    // Where the server shows a point of a widget: its top-level window's place as the server has
    // it, plus the widget's place inside that window. Qt's own idea of a frameless window's place
    // can lag behind the window manager's, so clicks are aimed with this.
    QPoint ScreenPoint(const QWidget& widget, QPoint local) const;
    // The child of the root that holds window: the frame when a window manager framed it.
    std::uint32_t RootChildHolding(std::uint32_t window) const;
    // That child's rect, border included.
    QRect FrameRect(std::uint32_t window) const;
    // Index in the root's stacking order (bottom first) of the root child holding window; -1 when
    // the server does not know it.
    int StackingIndex(std::uint32_t window) const;
    // Whether any viewable child of the root (a window or a window manager's frame) covers part
    // of rect: a window of an earlier test may still be on its way off the screen.
    bool AnyWindowCovers(const QRect& rect) const;
    // The root's pixels as RGB32 (the test server runs at depth 24, 32 bits per pixel); null when
    // the server does not give them.
    QImage GrabRoot(const QRect& rect) const;
    // One root pixel, opaque black when the server does not give it.
    QRgb RootPixel(QPoint p) const;
    std::uint32_t Atom(const char* name) const;
    // A property's 32-bit values; a single 0 when it is present in another format.
    std::vector<std::uint32_t> PropertyValues(std::uint32_t window, std::uint32_t property,
                                              std::uint32_t type) const;
    // The atoms of the ATOM-typed property called name.
    std::vector<std::uint32_t> AtomsProperty(std::uint32_t window, const char* name) const;

    // --- Input through XTest

    void MoveTo(QPoint p);
    void Click(QPoint p, std::uint8_t button = 1);
    // Presses or lets go of a pointer button where the pointer is.
    void Button(std::uint8_t button, bool press);
    // Presses at from, moves to to in steps as a hand would, and lets go there.
    void Drag(QPoint from, QPoint to, int steps = 4);
    void Key(std::uint32_t keysym, bool press);
    // Presses and lets go of keysym, with Shift held when the key gives it only shifted.
    void Tap(std::uint32_t keysym);
    // Types printable ASCII text key by key.
    void Type(const QString& text);
    // Escape, with the modifier held around it when one is given.
    void TypeEscape(std::uint32_t modifier = 0);

    // --- Key grabs, as another program holding a hotkey

    // True when the server let this client grab the key on the root (nobody else holds it).
    bool GrabKey(std::uint32_t keysym, std::uint16_t modifiers);
    void UngrabKey(std::uint32_t keysym, std::uint16_t modifiers);
    // The modifier and button mask as the server reports it with the pointer.
    std::uint16_t ModifierState() const;
    // True when the server let this client grab the pointer (nobody else holds it); the grab is
    // let go at once.
    bool CanGrabPointer() const;

private:
    std::uint32_t Create(std::uint32_t parent, const QRect& rect);
    void PutImage(std::uint32_t window, const QImage& image);
    // The first keycode that gives keysym; 0 when none does.
    std::uint8_t KeyCode(std::uint32_t keysym) const;

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t white_ = 0;
    std::uint32_t gc_ = 0;
};

// An image whose neighbouring pixels all differ, so that a shifted or mirrored grab is seen.
QImage TestPattern(QSize size);

} // namespace testing_support
