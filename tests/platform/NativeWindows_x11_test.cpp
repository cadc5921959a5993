// Questions about foreign windows, made by a second connection as another program would.
#include "platform/x11/NativeWindows.h"
#include "platform/x11/WindowIcons.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

using platform::x11::NativeWindows;
using platform::x11::WindowIcons;
using testing_support::PrivateXServer;
using testing_support::WaitUntil;
using testing_support::X11TestClient;

namespace {

// Tells the run on the private server from the one that starts it; without this the test would
// start itself again without end.
bool IsChild() {
    return qEnvironmentVariableIsSet("QUORVEL_TEST_CHILD");
}

// units counts items of format bits, not bytes: nine 32-bit hints are passed as 9, though they
// take 36 bytes. An earlier value is replaced, so a loop can set one case after the other. The
// sync matters because NativeWindows asks over another connection, which could otherwise be
// answered before the change arrives.
void SetProperty(X11TestClient& client, std::uint32_t window, const char* name, std::uint32_t type,
                 int format, const void* data, std::uint32_t units) {
    xcb_change_property(client.Connection(), XCB_PROP_MODE_REPLACE, window, client.Atom(name), type,
                        std::uint8_t(format), units, data);
    client.Sync();
}

// A top-level window the window manager decorates (title bar, borders), with a border of its own.
std::uint32_t DecoratedTopLevel(X11TestClient& client, const QRect& rect, int border) {
    // X draws the border outside the given width and height: 200 x 120 with a border of 2 covers
    // 204 x 124. The window comes back unmapped, and the caller has to map and destroy it.
    xcb_connection_t* c = client.Connection();
    const xcb_window_t w = xcb_generate_id(c);
    const std::uint32_t values[] = {0xffffff};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, client.Root(), std::int16_t(rect.x()),
                      std::int16_t(rect.y()), std::uint16_t(rect.width()), std::uint16_t(rect.height()),
                      std::uint16_t(border), XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL, values);
    return w;
}

// Gives each test a mapped top-level window with a child in it, both owned by the client's
// connection. kTop and kChild are in screen coordinates. Properties set on either window go with
// it, so no test sees those of another.
class NativeWindowsX11 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.Ok());
        top = client.CreateTopLevel(kTop);
        // X places a child relative to its parent: 350 - 300 and 260 - 200 put it at (50, 60)
        // inside top.
        child = client.CreateChild(top, QRect(kChild.topLeft() - kTop.topLeft(), kChild.size()));
        client.Map(top);
        ASSERT_TRUE(client.WaitManaged({top}));
    }
    // Destroying a window destroys its children too, so child needs no call of its own.
    void TearDown() override {
        client.DestroyWindow(top);
        client.Sync();
    }

    const QRect kTop{300, 200, 400, 300};
    const QRect kChild{350, 260, 100, 80};
    X11TestClient client;
    std::uint32_t top = 0;
    std::uint32_t child = 0;
};

} // namespace

TEST_F(NativeWindowsX11, WindowAtAPointIsTheInnermostOrTheTopLevelWindow) {
    struct Case {
        const char* what;
        QPoint point;
        bool innermost;
        std::uint32_t expected;
    };
    // The second point is (694, 494), inside top but well right of the child, which ends at x =
    // 449. The desktop point at x = 5 lies left of top, and 0 means no window there.
    const Case cases[] = {
        {"inside the child", kChild.center(), true, child},
        {"inside the child, top level asked", kChild.center(), false, top},
        {"beside the child", kTop.bottomRight() - QPoint(5, 5), true, top},
        {"bare desktop", QPoint(5, client.RootRect().height() - 5), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NativeWindows::WindowFromPoint(c.point, c.innermost), c.expected);
    }
    // In the server's tree the parent of top is the root, or a frame the window manager put in
    // between. Neither may come back as its parent.
    EXPECT_EQ(NativeWindows::Parent(child), top);
    EXPECT_EQ(NativeWindows::Parent(top), 0u) << "a top-level window has no parent, framed or not";
    EXPECT_TRUE(NativeWindows::IsViewable(child));
}

TEST_F(NativeWindowsX11, CaptionIsTheUtf8NameCutAtItsLimitElseTheLatin1Name) {
    // 300 characters of one, two, three and four UTF-8 bytes (the last outside the 16-bit plane).
    QString name;
    // The limit counts characters, not UTF-16 units or bytes. Four characters take five units, as
    // the last needs a surrogate pair, so a cut at 255 units would keep just 204 characters. The
    // 300 characters make 750 bytes of UTF-8.
    const char32_t pattern[] = {U'a', U'\u00e4', U'\u20ac', U'\U0001D11E'};
    for (int i = 0; i < 300; ++i)
        name += QString::fromUcs4(&pattern[i % 4], 1);
    const QByteArray utf8 = name.toUtf8();
    SetProperty(client, top, "_NET_WM_NAME", client.Atom("UTF8_STRING"), 8, utf8.constData(),
                std::uint32_t(utf8.size()));
    const QString caption = NativeWindows::WindowText(top, 255);
    EXPECT_EQ(caption.toUcs4().size(), 255);
    EXPECT_EQ(caption, QString::fromUcs4(reinterpret_cast<const char32_t*>(name.toUcs4().constData()), 255));
    EXPECT_EQ(NativeWindows::WindowText(top, 1000), name);

    // The child has no _NET_WM_NAME, so the older name is used. The length 4 leaves out the
    // terminating null, and the single byte e9 has to be read as Latin-1, being incomplete as
    // UTF-8.
    const char latin1[] = "Caf\xe9";
    SetProperty(client, child, "WM_NAME", XCB_ATOM_STRING, 8, latin1, 4);
    EXPECT_EQ(NativeWindows::WindowText(child, 255), QString::fromUtf8("Caf\xc3\xa9"));
    EXPECT_EQ(NativeWindows::WindowText(0xdead, 255), QString()) << "no window, no caption";
}

// Run on the shared server with a window manager and again on a private one without.
TEST(NativeWindowsRects, WindowRectHoldsTheFrameAndTheClientRectTheInside) {
    if (!IsChild()) {
        PrivateXServer server;
        ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";
        QString output;
        const int code = server.RunTest(
            QStringLiteral("NativeWindowsRects.WindowRectHoldsTheFrameAndTheClientRectTheInside"), &output);
        EXPECT_EQ(code, 0) << output.toStdString();
        // The exit code alone is not enough: googletest also returns 0 when the filter matches no
        // test or the test is skipped. There is no return after this, so the outer run goes on
        // with the same checks on the shared server.
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    }
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    const QRect asked(400, 300, 200, 120);
    const std::uint32_t w = DecoratedTopLevel(client, asked, 2);
    client.Map(w);
    ASSERT_TRUE(client.WaitManaged({w}));
    // Measured rather than taken from asked: a window manager may move the window, and without one
    // X puts the outer corner of the border at (400, 300), so the inside starts at (402, 302).
    const QRect inside = client.ScreenRect(w);
    ASSERT_TRUE(WaitUntil([&] { return NativeWindows::WindowRect(w).has_value(); }));

    const QRect outer = *NativeWindows::WindowRect(w);
    if (client.HasWindowManager()) {
        EXPECT_EQ(outer, client.FrameRect(w)) << "the frame the window manager drew";
        EXPECT_TRUE(outer.contains(inside) && outer != inside.adjusted(-2, -2, 2, 2))
            << "a title bar at least";
    } else {
        EXPECT_EQ(outer, inside.adjusted(-2, -2, 2, 2)) << "the window with its own border";
    }
    EXPECT_EQ(NativeWindows::ClientRect(w), QRect(QPoint(0, 0), asked.size()));
    // Counted from inside the border; from the outer corner of a border of 2 the answer would be
    // (9, 11).
    EXPECT_EQ(NativeWindows::ScreenToClient(w, inside.topLeft() + QPoint(7, 9)), QPoint(7, 9));
    EXPECT_EQ(NativeWindows::WindowFromPoint(outer.topLeft() + QPoint(3, 3), true), w)
        << "the frame's decoration counts as the window";
    client.DestroyWindow(w);
    client.Sync();
    EXPECT_FALSE(NativeWindows::WindowRect(w).has_value()) << "a window that is gone has no rectangle";
}

TEST_F(NativeWindowsX11, ForegroundIsTheWindowManagersActiveWindow) {
    if (!client.HasWindowManager())
        GTEST_SKIP() << "no window manager names an active window";
    // The window manager handles the request in its own time, so the answer is polled for.
    client.Focus(top);
    EXPECT_TRUE(WaitUntil([&] { return NativeWindows::ForegroundWindow() == top; }));
}

TEST_F(NativeWindowsX11, IconsComeInTheirSizesAndMalformedIconsAreRefused) {
    // Appends one icon as _NET_WM_ICON lays it out: width, height, then the ARGB pixels row by
    // row, with the next icon right behind. A side of 16 gives 2 + 256 = 258 words.
    const auto entry = [](std::vector<std::uint32_t>& words, int side, std::uint32_t colour) {
        words.push_back(std::uint32_t(side));
        words.push_back(std::uint32_t(side));
        words.insert(words.end(), std::size_t(side) * side, colour);
    };
    std::vector<std::uint32_t> words;
    entry(words, 48, 0xff0000ff);
    entry(words, 16, 0xffff0000);
    entry(words, 32, 0x8000ff00);
    SetProperty(client, top, "_NET_WM_ICON", XCB_ATOM_CARDINAL, 32, words.data(),
                std::uint32_t(words.size()));
    const std::vector<QImage> icons = WindowIcons::NetWmIcons(top);
    ASSERT_EQ(icons.size(), 3u);
    struct Case {
        int preferred;
        int side;
        QRgb colour;
    };
    // An exact size wins; 40 takes the larger 48 rather than the nearer 32 and 64, above them all,
    // gets the largest. The half-transparent green also shows that alpha is kept.
    for (const Case& c : {Case{32, 32, 0x8000ff00}, Case{16, 16, 0xffff0000}, Case{40, 48, 0xff0000ff},
                          Case{64, 48, 0xff0000ff}}) {
        SCOPED_TRACE(c.preferred);
        const QImage icon = WindowIcons::Icon(top, c.preferred);
        EXPECT_EQ(icon.size(), QSize(c.side, c.side));
        EXPECT_EQ(icon.pixel(c.side / 2, c.side / 2), c.colour);
    }

    // A 16 x 16 icon, then entries that claim more than there is. They go on the child, which no
    // window manager reads: one that trusts the claims would fall over.
    std::vector<std::uint32_t> malformed;
    entry(malformed, 16, 0xffff0000);
    // The first tail claims 4096 pixels and has 3. In the second, width times height wraps to 1 in
    // 32 bits, which would match the one word that follows. The third has a width of 0 and so
    // needs no pixels, and the last ends before its height.
    for (const std::vector<std::uint32_t>& tail :
         {std::vector<std::uint32_t>{64, 64, 1, 2, 3}, std::vector<std::uint32_t>{0xffffffff, 0xffffffff, 7},
          std::vector<std::uint32_t>{0, 5}, std::vector<std::uint32_t>{9}}) {
        std::vector<std::uint32_t> value = malformed;
        value.insert(value.end(), tail.begin(), tail.end());
        SCOPED_TRACE(tail.front());
        SetProperty(client, child, "_NET_WM_ICON", XCB_ATOM_CARDINAL, 32, value.data(),
                    std::uint32_t(value.size()));
        const std::vector<QImage> kept = WindowIcons::NetWmIcons(child);
        ASSERT_EQ(kept.size(), 1u) << "the whole entries before the bad one are kept";
        EXPECT_EQ(kept.front().size(), QSize(16, 16));
    }
    // Only a bad entry: no icon at all.
    const std::uint32_t huge[] = {0x10000, 0x10000, 1, 2};
    SetProperty(client, child, "_NET_WM_ICON", XCB_ATOM_CARDINAL, 32, huge, 4);
    EXPECT_TRUE(WindowIcons::Icon(child, 32).isNull());
}

TEST_F(NativeWindowsX11, WithoutANetIconTheHintsPixmapWithItsMaskIsTheIcon) {
    xcb_connection_t* c = client.Connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    const xcb_pixmap_t mask = xcb_generate_id(c);
    // A graphics context can draw only on drawables of the depth it was made for, so the pixmap in
    // root depth and the 1-bit mask each get their own.
    xcb_create_pixmap(c, screen->root_depth, pixmap, client.Root(), 8, 8);
    xcb_create_pixmap(c, 1, mask, client.Root(), 8, 8);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const std::uint32_t blue = 0x0000ff;
    xcb_create_gc(c, gc, pixmap, XCB_GC_FOREGROUND, &blue);
    const xcb_rectangle_t all{0, 0, 8, 8};
    xcb_poly_fill_rectangle(c, pixmap, gc, 1, &all);
    // The mask shows the left half only.
    const xcb_gcontext_t maskGc = xcb_generate_id(c);
    // A new pixmap has undefined content, so the whole mask is cleared to 0 before its left half
    // is set to 1.
    std::uint32_t bit = 0;
    xcb_create_gc(c, maskGc, mask, XCB_GC_FOREGROUND, &bit);
    xcb_poly_fill_rectangle(c, mask, maskGc, 1, &all);
    bit = 1;
    xcb_change_gc(c, maskGc, XCB_GC_FOREGROUND, &bit);
    const xcb_rectangle_t left{0, 0, 4, 8};
    xcb_poly_fill_rectangle(c, mask, maskGc, 1, &left);
    std::uint32_t hints[9] = {};
    // WM_HINTS begins with flags that say which fields count: bit 2 for the icon pixmap in word 3,
    // bit 5 for the mask in word 7.
    hints[0] = (1u << 2) | (1u << 5);
    hints[3] = pixmap;
    hints[7] = mask;
    // On the child: a window manager may put an icon of its own into _NET_WM_ICON of a client.
    SetProperty(client, child, "WM_HINTS", XCB_ATOM_WM_HINTS, 32, hints, 9);

    // The 8 x 8 pixmap is not scaled up to the 32 asked for. Column 1 is under the mask and comes
    // back opaque though the blue was drawn without alpha; column 6 is beyond the mask's columns 0
    // to 3.
    const QImage icon = WindowIcons::Icon(child, 32);
    ASSERT_EQ(icon.size(), QSize(8, 8));
    EXPECT_EQ(icon.pixel(1, 4), 0xff0000ffu);
    EXPECT_EQ(qAlpha(icon.pixel(6, 4)), 0) << "outside the mask";
    // Freed after the icon is read, since the property holds just the ids of the pixmaps.
    xcb_free_gc(c, gc);
    xcb_free_gc(c, maskGc);
    xcb_free_pixmap(c, pixmap);
    xcb_free_pixmap(c, mask);
}

TEST_F(NativeWindowsX11, AGrabIsTheWindowsPixelsAndNothingForAWindowThatIsNotShown) {
    const QRect rect(800, 150, 60, 40);
    const QImage pattern = testing_support::TestPattern(rect.size());
    const std::uint32_t shown = client.ShowWindow(rect, pattern);
    ASSERT_NE(shown, 0u);
    // A mapped window may not be painted yet, so the grab waits until the pattern is on the
    // screen. QImage's == also compares formats, hence the conversion below.
    ASSERT_TRUE(WaitUntil([&] { return client.GrabRoot(rect) == pattern; }));
    EXPECT_EQ(NativeWindows::GrabWindow(shown).convertToFormat(QImage::Format_RGB32), pattern);

    xcb_unmap_window(client.Connection(), shown);
    client.Sync();
    EXPECT_TRUE(NativeWindows::GrabWindow(shown).isNull()) << "unmapped";
    client.DestroyWindow(shown);
    client.Sync();
    EXPECT_TRUE(NativeWindows::GrabWindow(shown).isNull()) << "destroyed";
}

TEST_F(NativeWindowsX11, AShapedWindowsOutlineIsItsShapeRelativeToItsCorner) {
    // For an unshaped window the server reports its plain rectangle as the shape, so the absence
    // of a shape has to be told apart from that.
    EXPECT_FALSE(NativeWindows::ShapeRegion(child).has_value()) << "not shaped";
    const QRect rect(820, 400, 60, 40);
    const std::uint32_t shaped = client.ShowWindow(rect, testing_support::TestPattern(rect.size()));
    ASSERT_NE(shaped, 0u);
    // A bar across the top with a stem below its middle, relative to the window's corner. In
    // screen coordinates the region would start at (820, 400) and the comparison would fail.
    const xcb_rectangle_t parts[] = {{0, 0, 60, 10}, {20, 10, 20, 30}};
    xcb_shape_rectangles(client.Connection(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                         XCB_CLIP_ORDERING_UNSORTED, shaped, 0, 0, 2, parts);
    client.Sync();
    const std::optional<QRegion> region = NativeWindows::ShapeRegion(shaped);
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(*region, QRegion(0, 0, 60, 10) + QRegion(20, 10, 20, 30));
    client.DestroyWindow(shaped);
    client.Sync();
}
