#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

struct xcb_connection_t;

namespace testing_support {

// A second X client, as a foreign program would be: it makes windows with known pixels and
// reads the focus as any other client sees it. Needs DISPLAY; Ok() is false without a server.
class X11TestClient {
public:
    X11TestClient();
    ~X11TestClient();
    X11TestClient(const X11TestClient&) = delete;
    X11TestClient& operator=(const X11TestClient&) = delete;

    bool Ok() const;
    QRect RootRect() const;

    // A mapped window at rect (screen coordinates) showing image, which must be rect's size.
    // Override-redirect windows are left alone by the window manager: no frame, no move.
    // Returns 0 when the server's format is not one this client can paint (depth 24, 32 bpp).
    std::uint32_t ShowWindow(const QRect& rect, const QImage& image, bool overrideRedirect = true);
    // Paints image into window at (0, 0) and waits until the server has done it.
    void Paint(std::uint32_t window, const QImage& image);
    void DestroyWindow(std::uint32_t window);
    // Gives window the input focus directly, as a program that takes it would.
    void Focus(std::uint32_t window);
    std::uint32_t FocusedWindow() const;
    bool IsViewable(std::uint32_t window) const;
    // Waits until the server has handled every request of this client.
    void Sync() const;

private:
    void PutImage(std::uint32_t window, const QImage& image);

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t gc_ = 0;
};

// An image whose neighbouring pixels all differ, so that a shifted or mirrored grab is seen.
QImage TestPattern(QSize size);

} // namespace testing_support
