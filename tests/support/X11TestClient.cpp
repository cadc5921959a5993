/*
 * Drives an X server over an xcb connection of its own: it makes and paints windows, reads their
 * state back and injects input. The constructor sets the connection, root, white pixel and
 * graphics context that the methods share, so Ok() must hold before they are used. Requests
 * without a reply sit in xcb's queue until something flushes them, while reading a reply flushes
 * and waits. A failed reply arrives as null and becomes an empty, zero or false result. What a
 * window manager decides comes later still, so those outcomes are polled through WaitUntil, which
 * also runs Qt's events in the meantime.
 */
#include "tests/support/X11TestClient.h"

#include "tests/support/Wait.h"

#include <QByteArray>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

namespace testing_support {

namespace {

// Owns a reply that xcb allocated with malloc, hence free and not delete. A null reply is fine:
// the pointer then tests false and nothing is freed.
template <typename T> std::unique_ptr<T, decltype(&std::free)> Take(T* reply) {
    return std::unique_ptr<T, decltype(&std::free)>(reply, &std::free);
}

// The window manager answers from another process; a broken set-up fails instead of hanging.
constexpr int kManagerTimeoutMs = 10000;

} // namespace

// Each channel mixes x and y with other weights and wraps at 256. Pixel (0, 0) is (0, 0, 17), its
// right neighbour (7, 3, 22) and the one below it (1, 11, 22), so a swap of the axes shows as
// well.
QImage TestPattern(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qRgb((x * 7 + y) & 0xff, (y * 11 + 3 * x) & 0xff, ((x ^ y) * 5 + 17) & 0xff));
    return image;
}

// Uses DISPLAY and the first screen of the server. An early return leaves root_ at 0, which is
// what Ok() looks for.
X11TestClient::X11TestClient() {
    connection_ = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even when it fails, so the error has to be asked
    // for; that object still needs the disconnect in the destructor.
    if (xcb_connection_has_error(connection_))
        return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    if (!it.rem)
        return;
    root_ = it.data->root;
    white_ = it.data->white_pixel;
    gc_ = xcb_generate_id(connection_);
    // The context takes its depth from the root and can only draw on windows of that same depth,
    // which is why ShowWindow checks the root's depth first.
    xcb_create_gc(connection_, gc_, root_, 0, nullptr);
}

X11TestClient::~X11TestClient() {
    xcb_disconnect(connection_);
}

bool X11TestClient::Ok() const {
    return connection_ && !xcb_connection_has_error(connection_) && root_;
}

QRect X11TestClient::RootRect() const {
    auto geometry = Take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, root_), nullptr));
    return geometry ? QRect(0, 0, geometry->width, geometry->height) : QRect();
}

void X11TestClient::Flush() const {
    xcb_flush(connection_);
}

// The server handles one client's requests in order, so the answer to this cheap query proves that
// everything sent before it is done. The answer itself is thrown away. It says nothing about what
// a window manager has yet to do.
void X11TestClient::Sync() const {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

// --- Windows

std::uint32_t X11TestClient::ShowWindow(const QRect& rect, const QImage& image, bool overrideRedirect) {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    // The window inherits the root's depth, and PutImage sends rows of blue, green, red and an
    // unused byte. That only fits depth 24, least significant byte first, with 32 bits for each
    // pixel.
    bool paintable = screen->root_depth == 24 && setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 24)
            paintable = paintable && f.data->bits_per_pixel == 32;
    if (!paintable || image.size() != rect.size())
        return 0;

    const xcb_window_t window = xcb_generate_id(connection_);
    // No background: the server must not clear what PutImage draws when the window is exposed.
    const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE, overrideRedirect ? 1u : 0u};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, std::int16_t(rect.x()),
                      std::int16_t(rect.y()), std::uint16_t(rect.width()), std::uint16_t(rect.height()), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, values);
    // The map request must be followed by the wait before painting: the server keeps no pixels for
    // a window that is not viewable, so an earlier PutImage would be lost.
    xcb_map_window(connection_, window);
    // A managed window is mapped only once the window manager has framed it.
    WaitUntil([&] { return IsViewable(window); });
    PutImage(window, image);
    Sync();
    return window;
}

// Sends the image in horizontal strips, since one request may not exceed the server's limit. It
// only queues them; ShowWindow and Paint follow it with Sync.
void X11TestClient::PutImage(std::uint32_t window, const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    // The limit is counted in units of four bytes, and 64 bytes are kept back for the request's
    // header. With a limit of 65,535 units, 262,076 bytes remain; an image 1,000 pixels wide needs
    // 4,000 bytes a row, so 65 rows fit and 200 rows go out as 65, 65, 65 and 5.
    const std::uint32_t maxBytes = xcb_get_maximum_request_length(connection_) * 4 - 64;
    const int bytesPerLine = image.width() * 4;
    const int rowsPerRequest = std::max(1, int(maxBytes / std::uint32_t(bytesPerLine)));
    for (int y = 0; y < image.height(); y += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, image.height() - y);
        QByteArray data;
        // Rows are copied one at a time through constScanLine, so the strip holds exactly
        // bytesPerLine for each row, the layout the server expects at 32 bits per pixel.
        for (int row = y; row < y + rows; ++row)
            data.append(reinterpret_cast<const char*>(image.constScanLine(row)), bytesPerLine);
        // Depth-24 clients leave the unused byte 0; a grab must not pass it on as alpha.
        for (qsizetype i = 3; i < data.size(); i += 4)
            data[i] = 0;
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc_, std::uint16_t(image.width()),
                      std::uint16_t(rows), 0, std::int16_t(y), 0, 24, std::uint32_t(data.size()),
                      reinterpret_cast<const std::uint8_t*>(data.constData()));
    }
}

void X11TestClient::Paint(std::uint32_t window, const QImage& image) {
    PutImage(window, image);
    Sync();
}

// Shared by CreateTopLevel and CreateChild. The window is left unmapped so that a caller can set
// properties first. The white background makes the server fill exposed areas itself, unlike in
// ShowWindow.
std::uint32_t X11TestClient::Create(std::uint32_t parent, const QRect& rect) {
    const xcb_window_t window = xcb_generate_id(connection_);
    const std::uint32_t values[] = {white_, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, parent, std::int16_t(rect.x()),
                      std::int16_t(rect.y()), std::uint16_t(rect.width()), std::uint16_t(rect.height()), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    return window;
}

// Both properties are set before the caller maps the window, because a window manager reads them
// when it takes the window on.
std::uint32_t X11TestClient::CreateTopLevel(const QRect& rect) {
    const xcb_window_t window = Create(root_, rect);
    // WM_NORMAL_HINTS: user-given position and size, so the window manager keeps both.
    std::uint32_t hints[18] = {};
    // The first word tells which hints count; the position and size follow it in the next four
    // words.
    hints[0] = 1 | 2 | 4 | 8; // USPosition | USSize | PPosition | PSize
    hints[1] = std::uint32_t(rect.x());
    hints[2] = std::uint32_t(rect.y());
    hints[3] = std::uint32_t(rect.width());
    hints[4] = std::uint32_t(rect.height());
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    // No decorations, so the frame has exactly the client's size.
    const xcb_atom_t motif = Atom("_MOTIF_WM_HINTS");
    // The first word, 2, says that only the decorations field counts, and that field, the third
    // word, is 0 for none.
    const std::uint32_t motifHints[5] = {2, 0, 0, 0, 0};
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, motif, motif, 32, 5, motifHints);
    return window;
}

std::uint32_t X11TestClient::CreateChild(std::uint32_t parent, const QRect& rect) {
    const xcb_window_t window = Create(parent, rect);
    xcb_map_window(connection_, window);
    return window;
}

void X11TestClient::Map(std::uint32_t window) {
    xcb_map_window(connection_, window);
}

void X11TestClient::DestroyWindow(std::uint32_t window) {
    xcb_destroy_window(connection_, window);
    Sync();
}

// The server refuses the focus for a window that is not viewable, so the window has to be mapped,
// and managed where there is a manager, before this call. If it goes away later, the focus falls
// back to its parent.
void X11TestClient::Focus(std::uint32_t window) {
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    Sync();
}

std::uint32_t X11TestClient::FocusedWindow() const {
    auto focus = Take(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    return focus ? focus->focus : 0;
}

// A window manager that follows the EWMH convention announces itself with this property on the
// root; one that does not set it counts as absent here.
bool X11TestClient::HasWindowManager() const {
    return !PropertyValues(root_, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty();
}

// Without a manager the server maps windows itself, so a round trip is enough. With one, both
// conditions are polled for all the windows together under a single time limit; an empty list
// succeeds at once.
bool X11TestClient::WaitManaged(const std::vector<std::uint32_t>& windows) const {
    if (!HasWindowManager()) {
        Sync();
        return true;
    }
    const xcb_atom_t wmState = Atom("WM_STATE");
    return WaitUntil(
        [&] {
            return std::all_of(windows.begin(), windows.end(), [&](std::uint32_t window) {
                return !PropertyValues(window, wmState, XCB_ATOM_ANY).empty() && IsViewable(window);
            });
        },
        kManagerTimeoutMs);
}

// The request goes to the root as a client message, where the window manager listens for it.
// Success is read from the window's own state property, and both directions must be present, so a
// manager that ignores the request or maximises only one way ends in false after the time limit.
bool X11TestClient::Maximize(std::uint32_t window) {
    const xcb_atom_t state = Atom("_NET_WM_STATE");
    const xcb_atom_t vert = Atom("_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horz = Atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = state;
    event.data.data32[0] = 1; // add
    event.data.data32[1] = vert;
    event.data.data32[2] = horz;
    event.data.data32[3] = 1; // from a normal application
    // The manager selects these two event masks on the root; the message reaches only clients that
    // selected one of them.
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    return WaitUntil(
        [&] {
            const auto atoms = PropertyValues(window, state, XCB_ATOM_ATOM);
            auto has = [&](xcb_atom_t a) { return std::find(atoms.begin(), atoms.end(), a) != atoms.end(); };
            return has(vert) && has(horz);
        },
        kManagerTimeoutMs);
}

// --- Reading the screen and window properties

bool X11TestClient::IsViewable(std::uint32_t window) const {
    auto attributes = Take(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool X11TestClient::IsOverrideRedirect(std::uint32_t window) const {
    auto attributes = Take(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    return attributes && attributes->override_redirect;
}

// Geometry gives a position relative to the parent, which is the frame for a framed window, so the
// position comes from translating the window's own (0, 0) to the root. Only the size is taken from
// the geometry.
QRect X11TestClient::ScreenRect(std::uint32_t window) const {
    auto geometry = Take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    auto translated = Take(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!geometry || !translated)
        return {};
    return QRect(translated->dst_x, translated->dst_y, geometry->width, geometry->height);
}

QPoint X11TestClient::ScreenPoint(const QWidget& widget, QPoint local) const {
    const QWidget* top = widget.window();
    return ScreenRect(std::uint32_t(top->winId())).topLeft() + widget.mapTo(top, local);
}

// Climbs from parent to parent until the parent is the root. For a client in a frame the first
// query yields the frame, the second yields the root, and the frame is returned. Given the root
// itself, whose parent is none, it returns the root.
std::uint32_t X11TestClient::RootChildHolding(std::uint32_t window) const {
    xcb_window_t top = window;
    for (;;) {
        auto tree = Take(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, top), nullptr));
        if (!tree)
            return XCB_NONE;
        if (tree->parent == root_ || tree->parent == XCB_NONE)
            return top;
        top = tree->parent;
    }
}

QRect X11TestClient::FrameRect(std::uint32_t window) const {
    const xcb_window_t top = RootChildHolding(window);
    if (top == XCB_NONE)
        return {};
    auto geometry = Take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, top), nullptr));
    if (!geometry)
        return {};
    // X counts the border outside width and height but places x and y at its outer corner: a width
    // of 200 with a border of 2 covers 204 pixels.
    return QRect(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                 geometry->height + 2 * geometry->border_width);
}

int X11TestClient::StackingIndex(std::uint32_t window) const {
    const xcb_window_t top = RootChildHolding(window);
    if (top == XCB_NONE)
        return -1;
    // The tree is read after the climb. If the frame went away in between, or window is the root,
    // no child matches and the index stays -1.
    auto tree = Take(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree)
        return -1;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    int index = -1;
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (children[i] == top)
            index = i;
    return index;
}

bool X11TestClient::AnyWindowCovers(const QRect& rect) const {
    auto tree = Take(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // Children may vanish while the list is walked; IsViewable and ScreenRect then give false and
    // an empty rect, so such a window does not count as covering.
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (IsViewable(children[i]) && ScreenRect(children[i]).intersects(rect))
            return true;
    return false;
}

// The server refuses a rect that reaches beyond the screen, and the result is then a null image.
QImage X11TestClient::GrabRoot(const QRect& rect) const {
    auto reply = Take(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, std::int16_t(rect.x()),
                      std::int16_t(rect.y()), std::uint16_t(rect.width()), std::uint16_t(rect.height()), ~0u),
        nullptr));
    if (!reply)
        return {};
    QImage image(rect.size(), QImage::Format_RGB32);
    const int bytesPerLine = rect.width() * 4;
    // Guards the copy below against a server that packs pixels tighter: a rect of 100 by 10 needs
    // 4,000 bytes, while 16 bits per pixel would bring only 2,000.
    if (xcb_get_image_data_length(reply.get()) < qsizetype(bytesPerLine) * rect.height())
        return {};
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), data + qsizetype(y) * bytesPerLine, std::size_t(bytesPerLine));
    return image;
}

QRgb X11TestClient::RootPixel(QPoint p) const {
    const QImage pixel = GrabRoot(QRect(p, QSize(1, 1)));
    return pixel.isNull() ? qRgb(0, 0, 0) : pixel.pixel(0, 0);
}

// Creates the atom when the server does not have it yet, so asking for a name that nobody has used
// still gives a valid id, and a property looked up with it is simply absent.
std::uint32_t X11TestClient::Atom(const char* name) const {
    auto reply = Take(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

// Reads at most 64 values; longer properties are cut off. When the property has another type than
// the one asked for, the server sends its real type and format but no data, so a 32-bit property
// comes back empty. XCB_ATOM_ANY accepts whatever type is there.
std::vector<std::uint32_t> X11TestClient::PropertyValues(std::uint32_t window, std::uint32_t property,
                                                         std::uint32_t type) const {
    auto reply = Take(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, type, 0, 64), nullptr));
    if (!reply || reply->type == XCB_NONE)
        return {};
    if (reply->format != 32)
        return {0}; // present, in another format
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes, so a property of three atoms reports 12 and yields three values.
    return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

std::vector<std::uint32_t> X11TestClient::AtomsProperty(std::uint32_t window, const char* name) const {
    return PropertyValues(window, Atom(name), XCB_ATOM_ATOM);
}

// --- Input through XTest

void X11TestClient::MoveTo(QPoint p) {
    // The 0 after the event type makes the position absolute and not relative to the pointer.
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, std::int16_t(p.x()),
                        std::int16_t(p.y()), 0);
    Sync();
}

// The button events carry no position of their own and act where the pointer is, so the move has
// to come first.
void X11TestClient::Click(QPoint p, std::uint8_t button) {
    MoveTo(p);
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    Sync();
}

void X11TestClient::Button(std::uint8_t button, bool press) {
    xcb_test_fake_input(connection_, press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME,
                        XCB_NONE, 0, 0, 0);
    Sync();
}

// Multiplying before dividing avoids adding up rounding errors, and the last step lands exactly on
// the target. From x = 0 to 10 in 4 steps the pointer visits 3, 5, 8 and 10. Each step is synced,
// so the server sees them as separate moves.
void X11TestClient::Drag(QPoint from, QPoint to, int steps) {
    MoveTo(from);
    Button(1, true);
    for (int i = 1; i <= steps; ++i)
        MoveTo(from + (to - from) * i / steps);
    Button(1, false);
}

// Reads the keyboard mapping afresh on every call, so a changed layout is picked up. One keysym
// may sit on several keys; the list ends with 0 and its first entry is used.
std::uint8_t X11TestClient::KeyCode(std::uint32_t keysym) const {
    std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
        xcb_key_symbols_alloc(connection_), &xcb_key_symbols_free);
    auto codes = Take(symbols ? xcb_key_symbols_get_keycode(symbols.get(), keysym) : nullptr);
    return codes ? codes.get()[0] : 0;
}

// Does nothing when the layout lacks keysym. It flushes without waiting, so callers that need the
// event handled, such as Tap, sync after the last one.
void X11TestClient::Key(std::uint32_t keysym, bool press) {
    const xcb_keycode_t code = KeyCode(keysym);
    if (!code)
        return;
    xcb_test_fake_input(connection_, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME,
                        XCB_NONE, 0, 0, 0);
    xcb_flush(connection_);
}

void X11TestClient::Tap(std::uint32_t keysym) {
    constexpr std::uint32_t kShift = 0xffe1;
    const xcb_keycode_t code = KeyCode(keysym);
    if (!code)
        return;
    std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
        xcb_key_symbols_alloc(connection_), &xcb_key_symbols_free);
    // The first column is the unshifted symbol; anything else on the key needs Shift.
    const bool shifted = symbols && xcb_key_symbols_get_keysym(symbols.get(), code, 0) != keysym;
    if (shifted)
        Key(kShift, true);
    Key(keysym, true);
    Key(keysym, false);
    if (shifted)
        Key(kShift, false);
    Sync();
}

// Characters outside the printable range, line breaks and tabs included, are skipped.
void X11TestClient::Type(const QString& text) {
    // Printable ASCII keysyms equal their character codes.
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            Tap(c.unicode());
}

void X11TestClient::TypeEscape(std::uint32_t modifier) {
    constexpr std::uint32_t kEscape = 0xff1b;
    if (modifier)
        Key(modifier, true);
    Key(kEscape, true);
    Key(kEscape, false);
    if (modifier)
        Key(modifier, false);
    Sync();
}

// --- Key grabs

bool X11TestClient::GrabKey(std::uint32_t keysym, std::uint16_t modifiers) {
    const xcb_keycode_t code = KeyCode(keysym);
    // Keycode 0 would grab every key.
    if (!code)
        return false;
    // The checked form waits for the server's verdict; without it a refusal would turn up later as
    // an unrelated error event. A grab matches its modifiers exactly, so a held lock modifier
    // makes it a different combination. Asynchronous modes keep other input flowing while the key
    // is down.
    auto error =
        Take(xcb_request_check(connection_, xcb_grab_key_checked(connection_, 0, root_, modifiers, code,
                                                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));
    return !error;
}

// Takes the same keysym and modifiers as the GrabKey call it undoes.
void X11TestClient::UngrabKey(std::uint32_t keysym, std::uint16_t modifiers) {
    xcb_ungrab_key(connection_, KeyCode(keysym), root_, modifiers);
    xcb_flush(connection_);
}

std::uint16_t X11TestClient::ModifierState() const {
    auto pointer = Take(xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
    return pointer ? pointer->mask : 0;
}

bool X11TestClient::CanGrabPointer() const {
    auto reply = Take(xcb_grab_pointer_reply(
        connection_,
        xcb_grab_pointer(connection_, 0, root_, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr));
    const bool ok = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    // Ungrabbing is harmless after a refusal, as it releases only this client's own grab. The sync
    // makes sure the pointer is free before the caller goes on.
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    Sync();
    return ok;
}

} // namespace testing_support
