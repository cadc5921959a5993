/*
 * Looks up, measures and pictures arbitrary X windows through blocking requests on Qt's UI
 * connection. Windows can vanish between two requests, so each reply is tested and a failure ends
 * in 0, an empty value or nullopt. WindowRect settles which outline counts as the window, its own,
 * its frame extents or its root child, and GrabWindow, CompositePixmap and ShapeRegion place their
 * results relative to that rectangle. The tree helpers connect a client window with the frame a
 * window manager puts around it.
 */
#include "platform/x11/NativeWindows.h"

#include "platform/x11/ScreenCapture.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/XcbReply.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/composite.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {

using xcbreply::Atom;
using xcbreply::Property;
using xcbreply::Read;
using xcbreply::ValueBytes;

// Deeper than any real window hierarchy; a broken tree cannot keep us walking.
constexpr int kMaxDepth = 64;

// The window manager marks each client it manages with WM_STATE.
bool HasWmState(xcb_connection_t* c, xcb_atom_t wmState, xcb_window_t w) {
    // No data is requested: the type in the reply already tells whether the property exists, and
    // is none when it does not.
    auto reply = Property(c, w, wmState, XCB_ATOM_ANY, 0);
    return reply && reply->type != XCB_ATOM_NONE;
}

xcb_atom_t WmState(xcb_connection_t* c) {
    return Atom(c, "WM_STATE");
}

// The parent is none when the window asked about is the root itself.
struct Tree {
    xcb_window_t root = XCB_NONE;
    xcb_window_t parent = XCB_NONE;
    std::vector<xcb_window_t> children; // bottom to top
};

std::optional<Tree> QueryTree(xcb_connection_t* c, xcb_window_t w) {
    auto reply = Read(xcb_query_tree_reply, c, xcb_query_tree(c, w));
    if (!reply)
        return std::nullopt;
    Tree tree{reply->root, reply->parent, {}};
    // The smaller of the stated count and the reply's length keeps the copy inside the reply.
    const std::size_t count =
        std::min<std::size_t>(reply->children_len, std::size_t(reply->length)); // one word per child
    // These ids lie inside the reply's memory, so they are copied into the tree before the reply
    // is freed.
    const xcb_window_t* ids = xcb_query_tree_children(reply.get());
    tree.children.assign(ids, ids + count);
    return tree;
}

// The child of the root that holds w (w itself when it is one); none for the root or no window.
xcb_window_t RootChildHolding(xcb_connection_t* c, xcb_window_t w) {
    // Climbs one parent at a time. For a client in a frame on the root, the first round moves w to
    // the frame, and the second finds the root above it and returns the frame.
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        const std::optional<Tree> tree = QueryTree(c, w);
        if (!tree || tree->parent == XCB_NONE)
            return XCB_NONE;
        if (tree->parent == tree->root)
            return w;
        w = tree->parent;
    }
    return XCB_NONE;
}

// The client inside a window manager's frame: the nearest descendant carrying WM_STATE.
xcb_window_t ClientInside(xcb_connection_t* c, xcb_atom_t wmState, xcb_window_t frame) {
    // Searches level by level, starting with the frame itself, so the nearest match wins over
    // deeper ones. Within a level, a parent's children come bottom to top, and the first that
    // carries WM_STATE is taken.
    std::vector<xcb_window_t> level{frame};
    for (int depth = 0; depth < kMaxDepth && !level.empty(); ++depth) {
        std::vector<xcb_window_t> next;
        for (xcb_window_t w : level) {
            if (HasWmState(c, wmState, w))
                return w;
            if (const std::optional<Tree> tree = QueryTree(c, w))
                next.insert(next.end(), tree->children.begin(), tree->children.end());
        }
        level = std::move(next);
    }
    return XCB_NONE;
}

// A top-level window: it carries WM_STATE, or (no window manager) it is a child of the root.
bool IsTopLevel(xcb_connection_t* c, xcb_window_t w, const Tree& tree) {
    // The parent test comes first because it needs no further request to the server.
    return tree.parent == tree.root || HasWmState(c, WmState(c), w);
}

struct Geometry {
    QRect outer;  // screen coordinates, border included
    QPoint inner; // screen position of the inside
    QSize size;   // of the inside
    int border = 0;
};

// Translating the point 0,0 gives the corner inside the border, so the outer rectangle grows from
// it by the border on each side. An inside of 200x100 at 100,50 with border 2 has its outer
// rectangle at 98,48 with size 204x104.
std::optional<Geometry> ReadGeometry(xcb_connection_t* c, xcb_window_t w) {
    const xcb_window_t root = X11Connection::UiRoot();
    auto geometry = Read(xcb_get_geometry_reply, c, xcb_get_geometry(c, w));
    auto translated = Read(xcb_translate_coordinates_reply, c, xcb_translate_coordinates(c, w, root, 0, 0));
    if (!geometry || !translated)
        return std::nullopt;
    Geometry g;
    g.border = geometry->border_width;
    g.inner = QPoint(translated->dst_x, translated->dst_y);
    g.size = QSize(geometry->width, geometry->height);
    g.outer = QRect(g.inner - QPoint(g.border, g.border), g.size + QSize(2 * g.border, 2 * g.border));
    return g;
}

// _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<QMargins> FrameExtents(xcb_connection_t* c, xcb_window_t w) {
    auto reply = Property(c, w, Atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || ValueBytes(reply.get()) < 16)
        return std::nullopt;
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // A frame wider than any screen is no frame worth believing.
    for (int i = 0; i < 4; ++i)
        if (v[i] > 4096)
            return std::nullopt;
    // QMargins takes left, top, right, bottom, hence the swapped indices: property values 4, 4,
    // 24, 4 mean a top margin of 24.
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

QImage ToArgb(QImage image) {
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Walks down from the root, one child under the point per round, noting the first child
// (rootChild) and the first window with WM_STATE (client). Without innermost the walk ends at that
// client; with it the walk goes on to the deepest window.
std::uint32_t NativeWindows::WindowFromPoint(QPoint p, bool innermost) {
    xcb_connection_t* c = X11Connection::Ui();
    const xcb_window_t root = X11Connection::UiRoot();
    if (!c || !root)
        return 0;
    const xcb_atom_t wmState = WmState(c);
    xcb_window_t w = root;
    xcb_window_t rootChild = XCB_NONE;
    xcb_window_t client = XCB_NONE;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        // The server answers with the topmost mapped child holding the point, input shape honoured.
        auto reply = Read(xcb_translate_coordinates_reply, c,
                          xcb_translate_coordinates(c, root, w, std::int16_t(p.x()), std::int16_t(p.y())));
        if (!reply || reply->child == XCB_NONE)
            break;
        w = reply->child;
        if (rootChild == XCB_NONE)
            rootChild = w;
        // The first WM_STATE on the way down is kept; one on a deeper window does not replace it.
        if (client == XCB_NONE && HasWmState(c, wmState, w)) {
            client = w;
            if (!innermost)
                return client;
        }
    }
    // No child of the root holds the point, or the first request failed.
    if (w == root)
        return 0;
    if (client != XCB_NONE)
        return innermost ? w : client;
    // On a frame's decoration, or no window manager: the frame's client, else the plain window.
    if (const xcb_window_t inside = ClientInside(c, wmState, rootChild))
        return inside;
    // No client was found on the path or inside the root child, as for a window no manager
    // handles.
    return innermost ? w : rootChild;
}

// Prefers _NET_WM_NAME and falls back to WM_NAME. The length is computed in 64 bits because
// maxChars * 4 could overflow an int; 100 characters ask for 100 four-byte words.
QString NativeWindows::WindowText(std::uint32_t window, int maxChars) {
    xcb_connection_t* c = X11Connection::Ui();
    if (!c || !window || maxChars <= 0)
        return {};
    // Enough bytes for maxChars characters of up to four UTF-8 bytes; what is cut off the end
    // lies beyond the characters kept.
    const auto words = std::uint32_t((std::int64_t(maxChars) * 4 + 3) / 4);
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    QString text;
    // A flag rather than a test for empty text: a _NET_WM_NAME that is present but empty is a
    // valid answer and must not bring up WM_NAME.
    bool found = false;
    if (auto net = Property(c, window, Atom(c, "_NET_WM_NAME"), utf8, words);
        net && net->type == utf8 && net->format == 8) {
        text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(net.get())),
                                 qsizetype(ValueBytes(net.get())));
        found = true;
    }
    if (!found) {
        auto name = Property(c, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, words);
        if (!name || name->format != 8 || name->type == XCB_ATOM_NONE)
            return {};
        const auto* bytes = static_cast<const char*>(xcb_get_property_value(name.get()));
        const auto size = qsizetype(ValueBytes(name.get()));
        // STRING is Latin-1; anything else (UTF8_STRING, compound text in practice ASCII) as UTF-8.
        text =
            name->type == XCB_ATOM_STRING ? QString::fromLatin1(bytes, size) : QString::fromUtf8(bytes, size);
    }
    // Counting code points keeps a character outside the basic plane whole; in UTF-16 it takes two
    // units and a cut could split it.
    const QList<uint> characters = text.toUcs4();
    if (characters.size() <= maxChars)
        return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), maxChars);
}

// For a managed window inside a frame, _NET_FRAME_EXTENTS comes first and the measured frame
// second. A client at 100,124 sized 800x600 with margins of 4 at the sides and bottom and 24 on
// top gives 96,100 sized 808x628.
std::optional<QRect> NativeWindows::WindowRect(std::uint32_t window) {
    xcb_connection_t* c = X11Connection::Ui();
    if (!c || !window)
        return std::nullopt;
    const std::optional<Tree> tree = QueryTree(c, window);
    const std::optional<Geometry> g = ReadGeometry(c, window);
    if (!tree || !g)
        return std::nullopt;
    // A child of the root has no frame around it, and a window without WM_STATE is an inner part,
    // so its own outline is the answer.
    if (tree->parent == tree->root || !HasWmState(c, WmState(c), window))
        return g->outer;
    if (const std::optional<QMargins> extents = FrameExtents(c, window))
        return g->outer.marginsAdded(*extents);
    const xcb_window_t frame = RootChildHolding(c, window);
    if (const std::optional<Geometry> f = frame ? ReadGeometry(c, frame) : std::nullopt)
        return f->outer;
    // Neither extents nor frame could be read; the client's own outline is the best left.
    return g->outer;
}

// In the window's own coordinates, so the corner is 0,0 and the border is left out.
std::optional<QRect> NativeWindows::ClientRect(std::uint32_t window) {
    xcb_connection_t* c = X11Connection::Ui();
    if (!c || !window)
        return std::nullopt;
    auto geometry = Read(xcb_get_geometry_reply, c, xcb_get_geometry(c, window));
    if (!geometry)
        return std::nullopt;
    return QRect(0, 0, geometry->width, geometry->height);
}

// The result may be negative or beyond the window's size when the point lies outside it.
std::optional<QPoint> NativeWindows::ScreenToClient(std::uint32_t window, QPoint p) {
    xcb_connection_t* c = X11Connection::Ui();
    const xcb_window_t root = X11Connection::UiRoot();
    if (!c || !window)
        return std::nullopt;
    auto reply = Read(xcb_translate_coordinates_reply, c,
                      xcb_translate_coordinates(c, root, window, std::int16_t(p.x()), std::int16_t(p.y())));
    if (!reply)
        return std::nullopt;
    return QPoint(reply->dst_x, reply->dst_y);
}

// Gives 0 for a top-level window although X knows a parent, so a caller climbing upward stops at
// the client and does not reach the frame or the root.
std::uint32_t NativeWindows::Parent(std::uint32_t window) {
    xcb_connection_t* c = X11Connection::Ui();
    if (!c || !window)
        return 0;
    const std::optional<Tree> tree = QueryTree(c, window);
    if (!tree || tree->parent == XCB_NONE || IsTopLevel(c, window, *tree))
        return 0;
    return tree->parent;
}

// Viewable means that the window and all its ancestors are mapped; a mapped window in an unmapped
// parent fails.
bool NativeWindows::IsViewable(std::uint32_t window) {
    xcb_connection_t* c = X11Connection::Ui();
    if (!c || !window)
        return false;
    auto attributes = Read(xcb_get_window_attributes_reply, c, xcb_get_window_attributes(c, window));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::uint32_t NativeWindows::ForegroundWindow() {
    xcb_connection_t* c = X11Connection::Ui();
    const xcb_window_t root = X11Connection::UiRoot();
    if (!c || !root)
        return 0;
    auto reply = Property(c, root, Atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 1);
    // Type, format and size are checked before the value is read as a 32-bit window id.
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 || ValueBytes(reply.get()) < 4)
        return 0;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

// Reads the pixmap of the root child that holds the window and cuts out the window's part. A null
// image means this way is not available, which GrabWindow takes as its cue to capture the screen
// instead.
QImage NativeWindows::CompositePixmap(std::uint32_t window) {
    xcb_connection_t* c = X11Connection::Ui();
    if (!c || !window || !IsViewable(window))
        return {};
    // This reply belongs to xcb's cache and must not be freed, unlike the replies held by Read.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_composite_id);
    if (!extension || !extension->present)
        return {};
    const std::optional<QRect> rect = WindowRect(window);
    const xcb_window_t top = RootChildHolding(c, window);
    const std::optional<Geometry> topGeometry = top ? ReadGeometry(c, top) : std::nullopt;
    if (!rect || !topGeometry || rect->isEmpty())
        return {};
    // Composite wants the version agreed on before other requests, and naming a window's pixmap
    // exists from 0.2 on.
    auto version = Read(xcb_composite_query_version_reply, c, xcb_composite_query_version(c, 0, 2));
    if (!version || (version->major_version == 0 && version->minor_version < 2))
        return {};
    // Only a redirected window has a pixmap of its own; the server refuses the name otherwise.
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    // A refused request leaves no pixmap behind the id, so the error is all there is to free.
    if (xcb_generic_error_t* error =
            xcb_request_check(c, xcb_composite_name_window_pixmap_checked(c, top, pixmap))) {
        std::free(error);
        return {};
    }
    // The pixmap covers the root child with its border; the part asked for is cut from it.
    const QRect wanted = (*rect & topGeometry->outer).translated(-topGeometry->outer.topLeft());
    QImage image;
    auto pixels = Read(xcb_get_image_reply, c,
                       xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, std::int16_t(wanted.x()),
                                     std::int16_t(wanted.y()), std::uint16_t(wanted.width()),
                                     std::uint16_t(wanted.height()), ~0u));
    // The reply holds its own copy of the pixels, so the pixmap can go before they are examined,
    // whether or not the read worked.
    xcb_free_pixmap(c, pixmap);
    // 24- and 32-bit windows are 32 bits a pixel, BGRA in memory, on every server that composites.
    if (pixels && (pixels->depth == 24 || pixels->depth == 32) && !wanted.isEmpty() &&
        std::size_t(xcb_get_image_data_length(pixels.get())) >=
            std::size_t(wanted.width()) * wanted.height() * 4) {
        // The view borrows the reply's memory without copying, so pixels must outlive it; the rows
        // are copied into image below.
        const QImage view(xcb_get_image_data(pixels.get()), wanted.width(), wanted.height(),
                          wanted.width() * 4,
                          pixels->depth == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        // The image has the full size of the window's rectangle; parts the root child does not
        // cover stay transparent.
        image = QImage(rect->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Converts from the pixmap's coordinates to the image's. If the rectangle starts at x 90
        // and the root child at 96, wanted starts at 0 and at.x() is 6, which leaves six
        // transparent columns on the left.
        const QPoint at = wanted.topLeft() + topGeometry->outer.topLeft() - rect->topLeft();
        for (int y = 0; y < view.height(); ++y)
            std::memcpy(image.scanLine(y + at.y()) + at.x() * 4, view.constScanLine(y),
                        std::size_t(view.width()) * 4);
        // At depth 24 the fourth byte carries no alpha, so it is set to opaque; at depth 32 the
        // window's own alpha is kept.
        if (pixels->depth == 24)
            for (int y = 0; y < view.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y + at.y())) + at.x();
                for (int x = 0; x < view.width(); ++x)
                    line[x] |= 0xff000000u;
            }
    }
    return image;
}

// The window's own pixmap is tried first because it is free of windows lying on top; the screen
// capture shows whatever is visible in that rectangle.
QImage NativeWindows::GrabWindow(std::uint32_t window) {
    if (!IsViewable(window))
        return {};
    const std::optional<QRect> rect = WindowRect(window);
    if (!rect || rect->isEmpty())
        return {};
    QImage own = CompositePixmap(window);
    if (!own.isNull())
        return own;
    return ToArgb(ScreenCapture::CaptureRectangle(*rect));
}

// Gives the bounding shape relative to the top left of WindowRect. An answer of nullopt covers
// both a window without a shape and one that could not be read.
std::optional<QRegion> NativeWindows::ShapeRegion(std::uint32_t window) {
    xcb_connection_t* c = X11Connection::Ui();
    if (!c || !window)
        return std::nullopt;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_shape_id);
    if (!extension || !extension->present)
        return std::nullopt;
    const std::optional<Tree> tree = QueryTree(c, window);
    if (!tree)
        return std::nullopt;
    // A managed window's outline is its frame's.
    const xcb_window_t shaped = IsTopLevel(c, window, *tree) ? RootChildHolding(c, window) : window;
    const std::optional<QRect> rect = WindowRect(window);
    const std::optional<Geometry> g = shaped ? ReadGeometry(c, shaped) : std::nullopt;
    if (!rect || !g)
        return std::nullopt;
    auto extents = Read(xcb_shape_query_extents_reply, c, xcb_shape_query_extents(c, shaped));
    // An unshaped window also has a bounding rectangle, so this flag is what tells the two apart.
    if (!extents || !extents->bounding_shaped)
        return std::nullopt;
    auto rectangles =
        Read(xcb_shape_get_rectangles_reply, c, xcb_shape_get_rectangles(c, shaped, XCB_SHAPE_SK_BOUNDING));
    if (!rectangles)
        return std::nullopt;
    // The reply's length counts 4-byte words and a rectangle takes 8 bytes: length 6 is 24 bytes,
    // room for three rectangles.
    const std::size_t count =
        std::min<std::size_t>(std::size_t(rectangles->rectangles_len),
                              std::size_t(rectangles->length) * 4 / sizeof(xcb_rectangle_t));
    const xcb_rectangle_t* r = xcb_shape_get_rectangles_rectangles(rectangles.get());
    // Shape rectangles are relative to the window's inside origin.
    const QPoint offset = g->inner - rect->topLeft();
    QRegion region;
    // For a root child with border 2 the offset is 2,2, so a shape rectangle starting at -2,-2, on
    // the border's corner, lands at 0,0.
    for (std::size_t i = 0; i < count; ++i)
        region += QRect(r[i].x, r[i].y, r[i].width, r[i].height).translated(offset);
    return region;
}

} // namespace platform::x11
