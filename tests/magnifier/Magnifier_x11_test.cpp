/*
 * Runs the magnifier against a live X server and judges it by what the server reports: root window
 * pixels, frame and client rectangles, window properties. The fixture covers part of the screen
 * with a pattern whose colours encode coordinates, so a magnified pixel can be traced to the
 * source pixel it came from. Later tests build their own form for restarts, use the grabber and
 * the cursor reader directly, and run the built program as a separate process beside a tray host.
 * Server, window manager and form work asynchronously, so checks on them mostly follow a bounded
 * wait for a condition or for a number of refreshes.
 */
#include "magnifier/LayoutManager.h"
#include "magnifier/MagnifierForm.h"
#include "magnifier/Settings.h"
#include "platform/forms/TrayIconRecorder.h"
#include "platform/x11/BlockGrabber.h"
#include "platform/x11/CursorImage.h"
#include "platform/x11/WindowDecorations.h"
#include "tests/magnifier/FakeScreen.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"
#include "tests/support/Xdotool.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

using magnifier::MagnifierForm;
using magnifier_tests::CoordinateColour;
using testing_support::WaitUntil;
using testing_support::X11TestClient;

namespace {

// A window whose every pixel names its own screen position.
class CoordinateWindow : public QWidget {
public:
    // Being frameless, the window has no title bar or border to shift or cover the pattern. The
    // opaque attribute tells Qt that paintEvent fills the whole area, so no background is drawn
    // first.
    explicit CoordinateWindow(const QRect& rect) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(rect);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The origin is read at paint time, so the colours follow where the window really is, not
        // the rectangle that was asked for.
        const QPoint origin = mapToGlobal(QPoint(0, 0));
        QImage image(size(), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            // Format_RGB32 keeps one 32-bit value per pixel, which lets a whole row be written as
            // QRgb.
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = CoordinateColour(origin.x() + x, origin.y() + y);
        }
        QPainter(this).drawImage(0, 0, image);
    }
};

// Brings up pattern, settings and form in that order. The settings stay owned by the fixture,
// while the form gets only a raw pointer to them, so they must outlive it.
class MagnifierX11 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.Ok());
        pattern = std::make_unique<CoordinateWindow>(QRect(0, 0, 1300, 1000));
        pattern->show();
        // The pattern has to be on the screen before the form starts to grab. One pixel read back
        // from the root window proves that it was mapped and painted.
        ASSERT_TRUE(
            WaitUntil([&] { return client.RootPixel(QPoint(600, 500)) == CoordinateColour(600, 500); }));
        settings = std::make_unique<magnifier::Settings>(dir.filePath("magnifier.ini"));
        MagnifierForm::Services services;
        services.tray = std::make_unique<platform::forms::TrayIconRecorder>();
        services.settings = settings.get();
        form = new MagnifierForm(std::move(services));
        form->show();
        ASSERT_TRUE(WaitUntil([&] { return client.IsViewable(std::uint32_t(form->winId())); }));
    }

    // The pointer is null when SetUp stopped early or the form has already gone, and deleting null
    // does nothing. Deleting here, before the fixture's members are destroyed, ends the form while
    // its settings still exist.
    void TearDown() override { delete form.data(); }

    // Counts from the moment of the call, so refreshes already done do not help: with 40 done and
    // 3 asked for, it returns true at 43, or false if the wait runs out.
    bool WaitTicks(int ticks) {
        const int start = form->RefreshCount();
        return WaitUntil([&] { return form->RefreshCount() >= start + ticks; });
    }

    // Finds a menu entry by its Qt object name, so the tests can trigger it without opening the
    // menu. An unknown name gives null, and the callers trigger the result directly.
    QAction* Entry(const char* name) const {
        return form->NotifyMenu()->findChild<QAction*>(QLatin1String(name));
    }

    // The magnified part of the screen, in screen coordinates, as the layout holds it at the
    // moment of the call. It can move with the pointer, so a check that needs one consistent value
    // has to keep a copy.
    QRect Source() const { return QRect(form->Layout()->SourceLocation(), form->Layout()->SourceSize()); }

    // Moves the pointer, lets three ticks pass, and checks every zoom-by-zoom block of what the
    // server shows in the magnifier against the source pixel it stands for.
    void CheckBlocks(QPoint pointer, const std::function<QRgb(QRgb)>& treat, int tolerance) {
        client.MoveTo(pointer);
        // A failed ASSERT leaves only this helper, not the test that called it, so a second
        // CheckBlocks call in the same test still runs.
        ASSERT_TRUE(WaitTicks(3));
        const QRect source = Source();
        // Outside the pattern CoordinateColour says nothing about what is on the screen, so the
        // comparison below would be meaningless.
        ASSERT_TRUE(QRect(0, 0, 1300, 1000).contains(source));
        // This local hides the fixture's member of the same name, which is why the X client is
        // reached through this-> from here on.
        const QRect client = this->client.ScreenRect(std::uint32_t(form->winId()));
        EXPECT_EQ(client, form->Layout()->WindowBounds()); // the client area goes where the layout says
        // Tested with the frame rather than the client area, because the title bar and borders
        // could also cover source pixels and end up in the magnified picture.
        EXPECT_FALSE(this->client.FrameRect(std::uint32_t(form->winId())).intersects(source));
        const QImage shown = this->client.GrabRoot(client);
        // At zoom 2 a client area of 300 by 300 shows a source of 150 by 150.
        ASSERT_EQ(shown.size(), QSize(300, 300));
        const std::optional<platform::x11::CursorImage> cursor = platform::x11::CursorImage::Current();
        // The magnifier draws the pointer into its picture, and those blocks do not show the
        // pattern. The rectangle is in source pixels, the same units as bx and by, so it is
        // compared before zooming.
        const QRect pointerRect(form->Layout()->CursorPoint(), cursor ? cursor->image.size() : QSize());
        const int zoom = 2;
        int checked = 0;
        for (int by = 0; by < source.height(); ++by)
            for (int bx = 0; bx < source.width(); ++bx) {
                if (pointerRect.contains(bx, by))
                    continue;
                // Block (10, 20) stands for the source pixel 10 to the right of and 20 below the
                // source's corner. It fills columns 20 and 21 and rows 40 and 41 of the shown
                // image, and all four pixels must have that one colour.
                const QRgb expected = treat(CoordinateColour(source.x() + bx, source.y() + by));
                for (int dy = 0; dy < zoom; ++dy)
                    for (int dx = 0; dx < zoom; ++dx) {
                        const QRgb got = shown.pixel(bx * zoom + dx, by * zoom + dy);
                        // Channels are compared one by one, so a rounding difference in one is not
                        // mixed up with the next. Alpha is left out.
                        const bool near = std::abs(qRed(got) - qRed(expected)) <= tolerance &&
                                          std::abs(qGreen(got) - qGreen(expected)) <= tolerance &&
                                          std::abs(qBlue(got) - qBlue(expected)) <= tolerance;
                        ASSERT_TRUE(near) << "block " << bx << "," << by << " shows " << std::hex << got
                                          << " for " << expected;
                        ++checked;
                    }
            }
        // Guards against a pass with little compared. Of 90000 pixels more than 81000 must have
        // been checked, so the pointer may hide fewer than 2250 blocks; an image of 47 by 47 hides
        // 2209.
        EXPECT_GT(checked, 150 * 150 * 4 * 9 / 10);
    }

    X11TestClient client;
    QTemporaryDir dir;
    std::unique_ptr<CoordinateWindow> pattern;
    std::unique_ptr<magnifier::Settings> settings;
    // A guarded pointer, because the form can be destroyed by its own Exit; it then reads null
    // instead of dangling.
    QPointer<MagnifierForm> form;
};

TEST_F(MagnifierX11, ShowsEverySourcePixelEnlarged) {
    // Tolerance 0 demands the exact colours, since plain enlarging has no arithmetic that could
    // round.
    CheckBlocks(
        QPoint(500, 450), [](QRgb c) { return c; }, 0);
    CheckBlocks(
        QPoint(820, 300), [](QRgb c) { return c; }, 0);
}

TEST_F(MagnifierX11, GrayscaleAndInvertedColours) {
    Entry("itmGrayscale")->trigger();
    CheckBlocks(
        QPoint(600, 500),
        [](QRgb c) {
            // The weights add up to 1 and the 0.5 rounds to the nearest integer: red 100, green
            // 200, blue 40 gives 30 + 118 + 4.4 + 0.5 = 152.9, so 152. A tolerance of 1 leaves
            // room for a different rounding in the form.
            const int g = int(0.3 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c) + 0.5);
            return qRgb(g, g, g);
        },
        1);
    // Choosing inversion replaces grayscale instead of adding to it: the expected colour is the
    // inverse of the original one, not of its gray. The XOR flips the three colour channels, so
    // 0x102030 becomes 0xefdfcf.
    Entry("itmInvertColors")->trigger();
    CheckBlocks(
        QPoint(400, 600), [](QRgb c) { return c ^ 0xffffff; }, 1);
}

TEST_F(MagnifierX11, NeverCoversTheSourceWhileFollowing) {
    // Away from the corner the window starts in, then in steps a hand makes, and some jumps. (A
    // pointer that pushes the window into a corner of the screen, where the limits hold it on both
    // axes, is covered by it: that is the one way the window cannot get out of the way.)
    QList<QPoint> path;
    // Nine points in steps of 40 by 20, from (900, 600) to (1220, 760).
    for (int i = 0; i <= 8; ++i)
        path.append(QPoint(900 + i * 40, 600 + i * 20));
    // (1500, 400) lies beyond the pattern, which does no harm here because only rectangles are
    // compared, not colours.
    path.append({QPoint(600, 300), QPoint(1000, 800), QPoint(700, 500), QPoint(1500, 400), QPoint(640, 480)});
    for (const QPoint p : path) {
        SCOPED_TRACE(std::to_string(p.x()) + "," + std::to_string(p.y()));
        client.MoveTo(p);
        ASSERT_TRUE(WaitTicks(2));
        // Frame and source are both read after the ticks, so they describe the layout's answer to
        // the same pointer position.
        const QRect frame = client.FrameRect(std::uint32_t(form->winId()));
        EXPECT_FALSE(frame.intersects(Source()))
            << "frame " << frame.x() << "," << frame.y() << " source " << Source().x() << "," << Source().y()
            << " end " << int(form->Layout()->LastFollowEnd());
    }
}

TEST_F(MagnifierX11, HideStopsRepaintsAndShowingResumesThem) {
    // Shows that refreshes are running at all; without this, an unchanged count below would prove
    // nothing.
    ASSERT_TRUE(WaitTicks(1));
    Entry("itmHide")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !client.IsViewable(std::uint32_t(form->winId())); }));
    // Taken only once the server reports the window gone, so refreshes made while it was closing
    // are not held against it.
    const int count = form->RefreshCount();
    // A condition that stays false turns WaitUntil into a plain pause. The form's timer can still
    // fire during it, which is what the next check would notice.
    WaitUntil([] { return false; }, 400);
    EXPECT_EQ(form->RefreshCount(), count);
    // The same entry works as a toggle, so a second trigger shows the window again.
    Entry("itmHide")->trigger();
    EXPECT_TRUE(WaitTicks(2));
    EXPECT_TRUE(WaitUntil([&] { return client.IsViewable(std::uint32_t(form->winId())); }));
}

TEST_F(MagnifierX11, StaysAboveAndOffTaskbarsAndPagers) {
    const std::vector<std::uint32_t> wanted = {client.Atom("_NET_WM_STATE_ABOVE"),
                                               client.Atom("_NET_WM_STATE_SKIP_TASKBAR"),
                                               client.Atom("_NET_WM_STATE_SKIP_PAGER")};
    // Reads the property afresh and asks the form for its window id on each call, so the check
    // stays valid after detaching. The order of the states does not matter, and additional ones
    // are allowed.
    const auto statesHeld = [&] {
        const std::vector<std::uint32_t> states =
            client.AtomsProperty(std::uint32_t(form->winId()), "_NET_WM_STATE");
        return std::all_of(wanted.begin(), wanted.end(), [&](std::uint32_t atom) {
            return std::find(states.begin(), states.end(), atom) != states.end();
        });
    };
    const auto shown = [&] { return client.IsViewable(std::uint32_t(form->winId())); };
    EXPECT_TRUE(WaitUntil(statesHeld)) << "first shown";

    // The window manager forgets the states of a window withdrawn; detaching makes a new window.
    Entry("itmHide")->trigger();
    // Waiting for the window to go first keeps the checks after the second trigger from passing on
    // the state it had before hiding.
    ASSERT_TRUE(WaitUntil([&] { return !shown(); }));
    Entry("itmHide")->trigger();
    ASSERT_TRUE(WaitUntil(shown));
    EXPECT_TRUE(WaitUntil(statesHeld)) << "shown again";
    Entry("itmDetach")->trigger();
    ASSERT_TRUE(WaitUntil(shown));
    EXPECT_TRUE(WaitUntil(statesHeld)) << "detached";

    // A window already shown gets them through the window manager.
    xcb_client_message_event_t remove{};
    remove.response_type = XCB_CLIENT_MESSAGE;
    remove.format = 32;
    remove.window = std::uint32_t(form->winId());
    remove.type = client.Atom("_NET_WM_STATE");
    remove.data.data32[0] = 0; // remove
    // One message can carry two states. The above state is not named, so it is left alone.
    remove.data.data32[1] = wanted[1];
    remove.data.data32[2] = wanted[2];
    // Source indication 1 marks the request as coming from a normal application.
    remove.data.data32[3] = 1;
    // Requests to the window manager go to the root window with these two masks; the manager
    // listens there for redirected events.
    xcb_send_event(client.Connection(), 0, client.Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&remove));
    client.Flush();
    // The states must be seen to go first. Otherwise the last check could pass without
    // SkipTaskbarAndPager having done anything.
    ASSERT_TRUE(WaitUntil([&] { return !statesHeld(); }));
    ASSERT_TRUE(platform::x11::WindowDecorations::SkipTaskbarAndPager(form));
    EXPECT_TRUE(WaitUntil(statesHeld)) << "asked while shown";
}

// Under a window manager, which frames the window, a restart gives back exactly the place the
// user left the window at, cycle after cycle, also after the window manager has moved it: the
// stored place is the frame's, both ways.
TEST(MagnifierRestart, ADetachedWindowComesBackWhereItWasLeft) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    ASSERT_TRUE(client.HasWindowManager()) << "the frame's offset shows only under a window manager";
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("magnifier.ini"));
    {
        // The block ends the QSettings object, which writes the file before the first form reads
        // it.
        QSettings store(ini, QSettings::IniFormat);
        store.setValue("Detached", "true");
        store.setValue("SizeMode", "Default");
        store.setValue("Location", "400, 300");
    }
    // The expected top-left of the frame. The starts are at (400, 300) twice, then, after the move
    // in the second cycle, at (520, 390) twice.
    QPoint left(400, 300);
    const QPoint moved(120, 90);
    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE("start " + std::to_string(cycle + 1));
        // Settings are made anew from the file in each cycle, so the place can pass from one form
        // to the next only through what was stored.
        magnifier::Settings settings(ini);
        MagnifierForm::Services services;
        services.tray = std::make_unique<platform::forms::TrayIconRecorder>();
        services.settings = &settings;
        QPointer<MagnifierForm> form = new MagnifierForm(std::move(services));
        form->show();
        const auto window = std::uint32_t(form->winId());
        ASSERT_TRUE(client.WaitManaged({window}));
        // A window manager that frames a window puts it inside a window of its own, so the root's
        // child is then the frame and not the form's window.
        ASSERT_NE(client.RootChildHolding(window), window) << "not framed";
        // The frame goes where the place says.
        EXPECT_TRUE(WaitUntil([&] { return client.FrameRect(window).topLeft() == left; }))
            << "frame at " << client.FrameRect(window).x() << "," << client.FrameRect(window).y();
        // The offset between client and frame is what makes this test meaningful: if the client's
        // position were stored but used for the frame, the window would drift down by this height
        // with each restart.
        const int titleBar = client.ScreenRect(window).y() - client.FrameRect(window).y();
        ASSERT_GT(titleBar, 2) << "no title bar above the client";
        if (cycle == 1) {
            // The user moves the window (as a pager asks the window manager to, the frame's
            // top-left given), then exits at once.
            xcb_client_message_event_t move{};
            move.response_type = XCB_CLIENT_MESSAGE;
            move.format = 32;
            move.window = window;
            move.type = client.Atom("_NET_MOVERESIZE_WINDOW");
            // The low byte is the gravity, bits 8 and 9 say that x and y are given, and bits 12 to
            // 15 hold the source, 2 for a pager. The width and height bits stay clear, so the size
            // is kept.
            move.data.data32[0] = XCB_GRAVITY_NORTH_WEST | 1u << 8 | 1u << 9 | 2u << 12; // x, y; a pager
            move.data.data32[1] = std::uint32_t(left.x() + moved.x());
            move.data.data32[2] = std::uint32_t(left.y() + moved.y());
            xcb_send_event(client.Connection(), 0, client.Root(),
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&move));
            client.Flush();
            left += moved;
            EXPECT_TRUE(WaitUntil([&] { return client.FrameRect(window).topLeft() == left; }))
                << "the move left the frame at " << client.FrameRect(window).x() << ","
                << client.FrameRect(window).y();
        }
        // The form is destroyed in the course of exiting, and the guarded pointer turning null
        // shows that it is done. Only then is the file read.
        form->Exit();
        ASSERT_TRUE(WaitUntil([&] { return form.isNull(); }));
        QSettings stored(ini, QSettings::IniFormat);
        // An unquoted comma in an ini file makes a list, for which toString gives an empty string,
        // so this also checks that the place was stored as one text.
        EXPECT_EQ(stored.value("Location").toString().toStdString(),
                  std::to_string(left.x()) + ", " + std::to_string(left.y()));
    }
}

// One shared segment serves grab after grab, as long as the last block went back first.
TEST(MagnifierGrab, ReusesOneSharedSegment) {
    platform::x11::BlockGrabber grabber;
    ASSERT_TRUE(grabber.Available());
    ASSERT_TRUE(grabber.UsesSharedMemory());
    // The grabber's area must start at the origin and be as large as the root window.
    const QRect bounds = grabber.Bounds();
    ASSERT_EQ(bounds, QRect(QPoint(0, 0), X11TestClient().RootRect().size()));
    std::uint32_t segment = 0;
    for (int tick = 0; tick < 5; ++tick) {
        // The image lives only for one pass of the loop, so it is released before the next Grab.
        // The rectangle moves by a pixel each time but keeps its size.
        const QImage block = grabber.Grab(QRect(100 + tick, 200, 150, 150));
        ASSERT_EQ(block.size(), QSize(150, 150));
        ASSERT_NE(grabber.LastSegmentId(), 0u);
        if (tick == 0)
            segment = grabber.LastSegmentId();
        EXPECT_EQ(grabber.LastSegmentId(), segment) << "tick " << tick;
    }
}

// One reader serves read after read, each with where the pointer is then.
TEST(MagnifierCursor, ReaderFollowsThePointer) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    platform::x11::CursorReader reader;
    for (const QPoint p : {QPoint(300, 200), QPoint(710, 415)}) {
        client.MoveTo(p);
        // Waits for the server to have handled the move, so the reader cannot see the old
        // position.
        client.Sync();
        const std::optional<platform::x11::CursorImage> cursor = reader.Read();
        ASSERT_TRUE(cursor.has_value());
        EXPECT_EQ(cursor->position, p);
        EXPECT_FALSE(cursor->image.isNull());
        EXPECT_TRUE(QRect(QPoint(0, 0), cursor->image.size()).contains(cursor->hotSpot));
    }
}

QStringList WindowTree() {
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    // A missing or hanging xwininfo gives an empty list. Callers then find no icon and simply try
    // again until their own wait ends.
    if (!tree.waitForFinished(5000))
        return {};
    return QString::fromLocal8Bit(tree.readAllStandardOutput()).split(QLatin1Char('\n'));
}

const QLatin1String kPanel("(\"panel\" \"trayer\")");

// The absolute position of the first window of the program's class inside trayer's panel, read
// from the server's window tree.
std::optional<QPoint> TrayIconPosition() {
    int panelIndent = -1;
    // Takes the last pair on the line, which xwininfo gives as the absolute position; the pair
    // before it is relative to the parent. "24x24+2+0  +1200+0" gives (1200, 0), and a negative
    // offset appears as "+-5".
    static const QRegularExpression position(QStringLiteral("\\+(-?\\d+)\\+(-?\\d+)\\s*$"));
    for (const QString& line : WindowTree()) {
        // The indentation shows the depth in the tree, so deeper lines after the panel's belong to
        // it.
        const int indent = int(line.size() - line.trimmed().size());
        if (line.contains(kPanel)) {
            panelIndent = indent;
            continue;
        }
        // Only lines with a window id can end the subtree; blank lines and child counts are passed
        // over.
        if (panelIndent >= 0 && indent <= panelIndent && line.contains(QLatin1String("0x")))
            panelIndent = -1; // left the panel's subtree
        if (panelIndent >= 0 && line.contains(QLatin1String("(\"magnifier\" \"magnifier\")"))) {
            const QRegularExpressionMatch m = position.match(line);
            if (m.hasMatch())
                return QPoint(m.captured(1).toInt(), m.captured(2).toInt());
        }
    }
    return std::nullopt;
}

// The window holding the screen's tray selection: the tray host, 0 while there is none.
std::uint32_t TrayHost(const X11TestClient& client) {
    xcb_connection_t* c = client.Connection();
    // The caller owns an xcb reply and must release it with free. A failed request gives null,
    // which is reported like a missing host.
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, client.Atom("_NET_SYSTEM_TRAY_S0")),
                                      nullptr),
        &std::free);
    return reply ? reply->owner : 0;
}

TEST(MagnifierProgram, StartsInTheTrayAndSavesItsSettingsOnExit) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    // An empty configuration directory makes the program start from its defaults and keeps it away
    // from the user's own settings.
    QTemporaryDir config;
    QProcess trayer;
    trayer.start(QStringLiteral("trayer"),
                 {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                  QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                  QStringLiteral("--height"), QStringLiteral("24")});
    ASSERT_TRUE(trayer.waitForStarted(5000));
    // A started process is not yet a tray. The program is launched only after the selection has an
    // owner, so it finds a host for its icon.
    ASSERT_TRUE(WaitUntil([&] { return TrayHost(client) != 0; }, 5000))
        << "trayer never took the screen's tray selection";

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // A platform plugin chosen for the tests must not be passed on to the program.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(env);
    program.start(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("magnifier")),
                  {});
    ASSERT_TRUE(program.waitForStarted(5000));
    std::optional<QPoint> icon;
    ASSERT_TRUE(WaitUntil([&] { return (icon = TrayIconPosition()).has_value(); }, 10000))
        << "no tray icon embedded in the tray";

    // The tray places its icons after embedding them: wait until the icon stays put.
    ASSERT_TRUE(WaitUntil([&] {
        // Two readings with a pause of 200 between them must agree. Testing before as well keeps
        // two failed readings from counting as equal.
        const std::optional<QPoint> before = TrayIconPosition();
        WaitUntil([] { return false; }, 200);
        icon = TrayIconPosition();
        return before && icon == before;
    }));

    // Right-click the icon for its menu; the exit entry is the last one. A click that comes while
    // the program is still busy starting is tried again.
    bool ended = false;
    for (int attempt = 0; attempt < 3 && !ended; ++attempt) {
        testing_support::xdotool::Click(*icon + QPoint(8, 8), 3);
        WaitUntil([] { return false; }, 500);
        // With nothing selected yet, Up goes to the last entry of the menu.
        testing_support::xdotool::Key(QStringLiteral("Up"));
        testing_support::xdotool::Key(QStringLiteral("Return"));
        ended = WaitUntil([&] { return program.state() == QProcess::NotRunning; }, 3000);
        // Closes a menu that may still be open, so the next attempt starts with a fresh click.
        if (!ended)
            testing_support::xdotool::Key(QStringLiteral("Escape"));
    }
    // Both processes are stopped before the result is asserted, because a failed ASSERT returns at
    // once.
    if (!ended)
        program.kill();
    trayer.kill();
    trayer.waitForFinished(5000);
    ASSERT_TRUE(ended) << "the exit entry did not end the program";
    EXPECT_EQ(program.exitCode(), 0);

    const QString ini = config.filePath(QStringLiteral("quorvel/magnifier.ini"));
    ASSERT_TRUE(QFile::exists(ini));
    QSettings stored(ini, QSettings::IniFormat);
    // With no settings file at the start, these are the program's defaults, written out on exit.
    EXPECT_EQ(stored.value("SizeMode").toString(), "Default");
    EXPECT_EQ(stored.value("ColorMode").toString(), "Normal");
    EXPECT_EQ(stored.value("RefreshDelay").toString(), "100");
    EXPECT_EQ(stored.value("Zoom").toString(), "2");
    EXPECT_EQ(stored.value("Size").toString(), "300, 300");
}

} // namespace
