#include "magnifier/LayoutManager.h"

#include "magnifier/DesktopQueries.h"

#include <cmath>

namespace magnifier {

namespace {

// To the nearest whole number, an exact half to the even neighbour (1.5 and 2.5 both give 2).
int Nearest(double value) {
    return int(std::nearbyint(value));
}

int NearestF(float value) {
    return int(std::nearbyintf(value));
}

bool Contains(std::string_view relation, std::string_view code) {
    return relation.find(code) != std::string_view::npos;
}

} // namespace

LayoutManager::LayoutManager(const DesktopQueries& desktop, float zoom, QPoint location, QSize size)
    : desktop_(desktop), screenBounds_(desktop.VirtualScreenBounds()), windowLocation_(location),
      zoomFactor_(zoom) {
    SetWindowSize(size);
}

void LayoutManager::SetWindowSize(QSize size) {
    windowSize_ = size;
    const QSize margin = KeepAwayMargin();
    tooWide_ = size.width() + 2 * margin.width() > screenBounds_.width();
    tooTall_ = size.height() + 2 * margin.height() > screenBounds_.height();
}

void LayoutManager::SetScreenBounds(const QRect& bounds) {
    // The fit flags belong to the screen they were computed for: a window that was too big for
    // the area of one moment (no monitor at all, say) must not stay centred over the pointer on
    // the next.
    if (bounds == screenBounds_)
        return;
    screenBounds_ = bounds;
    SetWindowSize(windowSize_);
}

void LayoutManager::ScreensChanged() {
    SetScreenBounds(followed_ ? desktop_.MonitorBounds(lastCursorPosition_) : desktop_.VirtualScreenBounds());
    screensChanged_ = true;
}

QSize LayoutManager::SourceSize() const {
    // Single precision, as the zoom is held.
    return QSize(NearestF(float(windowSize_.width()) / zoomFactor_),
                 NearestF(float(windowSize_.height()) / zoomFactor_));
}

QSize LayoutManager::KeepAwayMargin() const {
    // A little more than half the source, so a source centred on a pointer outside the window
    // grown by the margin does not reach the window.
    const double scale = double(zoomFactor_) * 1.7;
    return QSize(Nearest(windowSize_.width() / scale), Nearest(windowSize_.height() / scale));
}

QRect LayoutManager::InflatedWindowBounds() const {
    const QSize m = KeepAwayMargin();
    return WindowBounds().adjusted(-m.width(), -m.height(), m.width(), m.height());
}

QPoint LayoutManager::ScreenBottomRight() const {
    return QPoint(screenBounds_.x() + screenBounds_.width(), screenBounds_.y() + screenBounds_.height());
}

QPoint LayoutManager::MaxSourceLocation() const {
    const QSize source = SourceSize();
    return ScreenBottomRight() - QPoint(source.width(), source.height());
}

QPoint LayoutManager::CenteredSourceLocation() const {
    const QSize source = SourceSize();
    return desktop_.CursorPosition() - QPoint(Nearest(source.width() / 2.0), Nearest(source.height() / 2.0));
}

QPoint LayoutManager::SourceLocation() const {
    QPoint location = CenteredSourceLocation();
    const QPoint min = MinSourceLocation();
    const QPoint max = MaxSourceLocation();
    // The lower bound first: a source larger than the screen starts at its left or top edge.
    if (location.x() < min.x())
        location.setX(min.x());
    else if (location.x() > max.x())
        location.setX(max.x());
    if (location.y() < min.y())
        location.setY(min.y());
    else if (location.y() > max.y())
        location.setY(max.y());
    return location;
}

QPoint LayoutManager::CenteredCursorPoint() const {
    const QSize source = SourceSize();
    return QPoint(Nearest(source.width() / 2.0), Nearest(source.height() / 2.0)) + cursorOffset_;
}

QPoint LayoutManager::CursorPoint() const {
    const QPoint p = desktop_.CursorPosition();
    const QSize source = SourceSize();
    const QPoint topLeft = ScreenTopLeft();
    const QPoint bottomRight = ScreenBottomRight();
    // The edge tests use the halves with the remainder dropped, the centred point nearest():
    // for an odd source size the two differ by one pixel at the clamp boundary.
    const int halfW = source.width() / 2;
    const int halfH = source.height() / 2;
    QPoint correction;
    if (p.x() < topLeft.x() + halfW)
        correction.setX(p.x() - (topLeft.x() + halfW));
    else if (p.x() > bottomRight.x() - source.width() + halfW)
        correction.setX(p.x() - (bottomRight.x() - source.width() + halfW));
    if (p.y() < topLeft.y() + halfH)
        correction.setY(p.y() - (topLeft.y() + halfH));
    else if (p.y() > bottomRight.y() - source.height() + halfH)
        correction.setY(p.y() - (bottomRight.y() - source.height() + halfH));
    return CenteredCursorPoint() + correction;
}

QPoint LayoutManager::Location() {
    FollowCursor();
    return windowLocation_;
}

void LayoutManager::SetLocation(QPoint value) {
    const QSize m = KeepAwayMargin();
    const QPoint topLeft = ScreenTopLeft();
    const QPoint bottomRight = ScreenBottomRight();
    // One axis: centred on the screen when the window with its margins does not fit, else kept a
    // margin away from either edge.
    auto place = [](int v, bool tooBig, int low, int high, int length, int margin) {
        if (tooBig)
            return Nearest((high + low) / 2.0 - length / 2.0);
        if (v - margin < low)
            return low + margin;
        if (v + length + margin > high)
            return high - length - margin;
        return v;
    };
    windowLocation_ =
        QPoint(place(value.x(), tooWide_, topLeft.x(), bottomRight.x(), windowSize_.width(), m.width()),
               place(value.y(), tooTall_, topLeft.y(), bottomRight.y(), windowSize_.height(), m.height()));
}

std::string LayoutManager::GetCursorRelation() const {
    const QPoint p = desktop_.CursorPosition();
    const QRect bounds = WindowBounds();
    const QPoint centre(bounds.x() + bounds.width() / 2, bounds.y() + bounds.height() / 2);
    const QRect inflated = InflatedWindowBounds();
    // Edges one past the last pixel; both count as inside, on both axes alike.
    const int left = inflated.x();
    const int top = inflated.y();
    const int right = inflated.x() + inflated.width();
    const int bottom = inflated.y() + inflated.height();
    const bool insideY = top <= p.y() && p.y() <= bottom;
    const bool insideX = left <= p.x() && p.x() <= right && insideY;

    std::string relation;
    relation += p.x() <= centre.x() ? CodeLeft : CodeRight;
    relation += p.y() <= centre.y() ? CodeAbove : CodeBelow;
    if (insideX)
        relation += CodeInsideX;
    else if (p.x() < left - FollowTolerance || p.x() > right + FollowTolerance)
        relation += CodeFarX;
    if (insideY)
        relation += CodeInsideY;
    else if (p.y() < top - FollowTolerance || p.y() > bottom + FollowTolerance)
        relation += CodeFarY;
    return relation;
}

void LayoutManager::FollowCursor() {
    const QPoint p = desktop_.CursorPosition();
    lastFollowPasses_ = 0;
    lastFollowEnd_ = FollowEnd::NotRun;
    if (p == lastCursorPosition_ && !screensChanged_)
        return;
    lastCursorPosition_ = p;
    followed_ = true;
    screensChanged_ = false;
    SetScreenBounds(desktop_.MonitorBounds(p));
    // A window within the margins (its first place, or one the monitor has changed under) starts
    // where the setter would put it; else the setter's first correction would read as the window
    // being held on both axes, and it would stay where it is, over the pointer or far from it.
    SetLocation(windowLocation_);

    // The loop must end whatever the desktop answers: a pass that leaves the window where it was
    // would be repeated for ever, and a cap stops anything else.
    lastFollowEnd_ = FollowEnd::Settled;
    std::string r = GetCursorRelation();
    while (r.size() > 4 || Contains(r, LoopMarker)) {
        if (lastFollowPasses_ == MaxFollowPasses) {
            lastFollowEnd_ = FollowEnd::Capped;
            break;
        }
        ++lastFollowPasses_;
        QPoint candidate = windowLocation_;
        if (Contains(r, CodeInsideX))
            candidate.rx() += Contains(r, CodeLeft) ? 1 : -1; // away from the pointer
        if (Contains(r, CodeInsideY))
            candidate.ry() += Contains(r, CodeAbove) ? 1 : -1;
        if (Contains(r, CodeFarX))
            candidate.rx() += Contains(r, CodeLeft) ? -1 : 1; // towards it
        if (Contains(r, CodeFarY))
            candidate.ry() += Contains(r, CodeAbove) ? -1 : 1;
        const QPoint before = windowLocation_;
        SetLocation(candidate);
        if (windowLocation_.x() != candidate.x() && windowLocation_.y() != candidate.y()) {
            lastFollowEnd_ = FollowEnd::HeldOnBothAxes;
            break;
        }
        if (windowLocation_ == before) {
            lastFollowEnd_ = FollowEnd::NoProgress;
            break;
        }
        r = GetCursorRelation();
    }
    KeepCursorRoom();
}

void LayoutManager::KeepCursorRoom() {
    const QSize m = KeepAwayMargin();
    const QPoint topLeft = ScreenTopLeft();
    const QPoint bottomRight = ScreenBottomRight();
    // On the pointer's side two margins stay free between the window and the screen edge, so
    // that a source clamped at that edge does not reach the window. The relation is asked anew
    // for each test, and the location written straight, not through the setter.
    auto keep = [this](std::string_view lowSide, std::string_view highSide, bool horizontal, int low,
                       int high, int length, int margin) {
        int& v = horizontal ? windowLocation_.rx() : windowLocation_.ry();
        if (Contains(GetCursorRelation(), lowSide) && v - 2 * margin < low)
            v = low + 2 * margin;
        if (Contains(GetCursorRelation(), highSide) && v + length + 2 * margin > high)
            v = high - length - 2 * margin;
    };
    if (!tooWide_)
        keep(CodeLeft, CodeRight, true, topLeft.x(), bottomRight.x(), windowSize_.width(), m.width());
    if (!tooTall_)
        keep(CodeAbove, CodeBelow, false, topLeft.y(), bottomRight.y(), windowSize_.height(), m.height());
}

} // namespace magnifier
