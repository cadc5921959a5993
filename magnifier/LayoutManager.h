#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>
#include <string_view>

namespace magnifier {

class DesktopQueries;

// The magnifier's geometry: which block of the screen around the pointer is magnified, where the
// pointer image goes inside it, and where the window goes so that it stays next to the pointer
// without covering that block. Whole screen pixels; asks the desktop only for the pointer, the
// monitor under a point and the virtual desktop.
class LayoutManager {
public:
    // Pixels a pointer may stray beyond the keep-away band before it counts as far from the window.
    static constexpr int FollowTolerance = 5;
    // A follow step never takes more passes than this: one pass moves at most one pixel per axis,
    // and no X coordinate span is longer.
    static constexpr int MaxFollowPasses = 1 << 16;

    // The texts of a cursor relation (GetCursorRelation). Side codes are one character, band codes
    // two; no code can be found inside another or across the join of two.
    static constexpr std::string_view CodeLeft = "L";
    static constexpr std::string_view CodeRight = "R";
    static constexpr std::string_view CodeAbove = "U";
    static constexpr std::string_view CodeBelow = "D";
    static constexpr std::string_view CodeInsideX = "ix";
    static constexpr std::string_view CodeInsideY = "iy";
    // The far codes carry the loop marker, so a window keeps following a pointer that is far on
    // one axis alone. CodeInsideY must not: a window that cannot move vertically would never stop.
    static constexpr std::string_view CodeFarX = "*x";
    static constexpr std::string_view CodeFarY = "*y";
    static constexpr std::string_view LoopMarker = "*";

    // desktop must outlive the manager.
    LayoutManager(const DesktopQueries& desktop, float zoom, QPoint location, QSize size);

    void SetWindowSize(QSize size);
    // The monitors changed: the screen area is asked for again (the virtual desktop before the
    // first follow step, else the monitor of the last pointer position), the fit flags renewed,
    // and the next follow step runs even for a pointer that has not moved.
    void ScreensChanged();
    // The negated hot spot of the current pointer image.
    void SetCursorOffset(int x, int y) { cursorOffset_ = QPoint(x, y); }
    // Writing it recomputes nothing: tooWide and tooTall wait for the next SetWindowSize or
    // screen change.
    float ZoomFactor() const { return zoomFactor_; }
    void SetZoomFactor(float zoom) { zoomFactor_ = zoom; }

    QRect WindowBounds() const { return QRect(windowLocation_, windowSize_); }
    QRect InflatedWindowBounds() const;
    QSize ScreenSize() const { return screenBounds_.size(); }
    QRect ScreenBounds() const { return screenBounds_; }
    QSize SourceSize() const;
    QRect SourceRectangle() const { return QRect(QPoint(0, 0), SourceSize()); }
    QPoint CenteredSourceLocation() const;
    QPoint SourceLocation() const;
    QPoint CenteredCursorPoint() const;
    QPoint CursorPoint() const;
    QSize KeepAwayMargin() const;
    bool TooWide() const { return tooWide_; }
    bool TooTall() const { return tooTall_; }

    // Runs the follow step first.
    QPoint Location();
    void SetLocation(QPoint value);

    // Where the pointer is against the window: side codes, then band codes (see the Code constants).
    std::string GetCursorRelation() const;
    // How the last follow step ended, and how many passes its loop made.
    enum class FollowEnd { NotRun, Settled, HeldOnBothAxes, NoProgress, Capped };
    FollowEnd LastFollowEnd() const { return lastFollowEnd_; }
    int LastFollowPasses() const { return lastFollowPasses_; }

private:
    void FollowCursor();
    void SetScreenBounds(const QRect& bounds);
    void KeepCursorRoom();
    QPoint ScreenTopLeft() const { return screenBounds_.topLeft(); }
    // One past the last pixel.
    QPoint ScreenBottomRight() const;
    QPoint MinSourceLocation() const { return ScreenTopLeft(); }
    QPoint MaxSourceLocation() const;

    const DesktopQueries& desktop_;
    QPoint lastCursorPosition_;
    bool followed_ = false;       // a follow step has run: screenBounds_ is a monitor's
    bool screensChanged_ = false; // the next follow step runs whatever the pointer did
    QRect screenBounds_;
    QPoint windowLocation_;
    bool tooWide_ = false;
    bool tooTall_ = false;
    QPoint cursorOffset_;
    QSize windowSize_;
    float zoomFactor_ = 1.0f;
    int lastFollowPasses_ = 0;
    FollowEnd lastFollowEnd_ = FollowEnd::NotRun;
};

} // namespace magnifier
