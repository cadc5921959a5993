// The tray program end to end: the built quorvel started as a user starts it, in private HOME and
// XDG folders, in a tray that trayer hosts, driven with real input.
#include "platform/x11/GammaRamps.h"
#include "platform/x11/NativeWindows.h"
#include "tests/support/PrivateUser.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"
#include "tests/support/Xdotool.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using testing_support::WaitUntil;
using testing_support::X11TestClient;
namespace xdotool = testing_support::xdotool;

void Pause(int ms) {
    WaitUntil([] { return false; }, ms);
}

// One window of the program as the server's window tree shows it.
struct Window {
    std::uint32_t id = 0;
    QString name;
    QRect rect; // absolute
    bool inTray = false;
};

// Every window of class quorvel, from the server's window tree, and whether each sits in
// trayer's panel.
QList<Window> ProgramWindows() {
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!tree.waitForFinished(5000))
        return {};
    static const QRegularExpression line(
        QStringLiteral("^(\\s*)(0x[0-9a-f]+) (\"[^\"]*\"|\\(has no name\\)): "
                       "(\\([^)]*\\))\\s+(\\d+)x(\\d+)\\+-?\\d+\\+-?\\d+\\s+\\+(-?\\d+)\\+(-?\\d+)"));
    QList<Window> windows;
    int panelIndent = -1;
    for (const QString& text :
         QString::fromLocal8Bit(tree.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch())
            continue;
        const int indent = int(m.captured(1).size());
        if (panelIndent >= 0 && indent <= panelIndent)
            panelIndent = -1;
        if (m.captured(4).contains(QLatin1String("\"trayer\""))) {
            panelIndent = indent;
            continue;
        }
        if (m.captured(4) != QLatin1String("(\"quorvel\" \"quorvel\")"))
            continue;
        Window w;
        w.id = m.captured(2).toUInt(nullptr, 16);
        w.name = m.captured(3);
        w.rect =
            QRect(m.captured(7).toInt(), m.captured(8).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        w.inTray = panelIndent >= 0;
        windows.append(w);
    }
    return windows;
}

bool HasWindowType(const X11TestClient& client, std::uint32_t window, const char* type) {
    const std::vector<std::uint32_t> types = client.AtomsProperty(window, "_NET_WM_WINDOW_TYPE");
    return std::find(types.begin(), types.end(), client.Atom(type)) != types.end();
}

// A balloon tip is a tooltip window whose outline ends in an arrow: its top or bottom row is a
// few pixels wide where the body's rows are hundreds. Where that arrow points (screen
// coordinates), or nullopt for any other window.
std::optional<QPoint> BalloonArrowTip(const X11TestClient& client, const Window& w) {
    if (!HasWindowType(client, w.id, "_NET_WM_WINDOW_TYPE_TOOLTIP"))
        return std::nullopt;
    const std::optional<QRegion> shape = platform::x11::NativeWindows::ShapeRegion(w.id);
    if (!shape || shape->isEmpty())
        return std::nullopt;
    const QRect bounds = shape->boundingRect();
    for (const int row : {bounds.top(), bounds.bottom()}) {
        const QRect line = (*shape & QRect(bounds.left(), row, bounds.width(), 1)).boundingRect();
        if (!line.isEmpty() && line.width() <= 4 && bounds.width() >= 100)
            return w.rect.topLeft() + line.center();
    }
    return std::nullopt;
}

// What the user sees of the program.
struct Screen {
    QList<Window> trayIcons, startupWindows, balloons, editors, hosts, menus, others;
    QList<QPoint> balloonTips; // where each balloon's arrow points
};

Screen Look(const X11TestClient& client) {
    Screen s;
    for (const Window& w : ProgramWindows()) {
        if (!client.IsViewable(w.id))
            continue;
        if (w.inTray) {
            s.trayIcons.append(w);
        } else if (w.rect.size() == QSize(621, 430)) {
            s.startupWindows.append(w);
        } else if (w.rect == client.RootRect()) {
            s.editors.append(w);
        } else if (w.rect.size() == QSize(132, 38)) {
            s.hosts.append(w);
        } else if (const std::optional<QPoint> tip = BalloonArrowTip(client, w)) {
            s.balloons.append(w);
            s.balloonTips.append(*tip);
        } else if (client.IsOverrideRedirect(w.id) &&
                   !HasWindowType(client, w.id, "_NET_WM_WINDOW_TYPE_DIALOG")) {
            // Left alone by the window manager and no tooltip or dialog (a message over an
            // overlay is lifted above it the same way): a menu.
            s.menus.append(w);
        } else {
            s.others.append(w);
        }
    }
    return s;
}

// The arrow points into the icon, or just beside it where the balloon meets the screen's edge.
bool PointsAt(QPoint tip, const Window& icon) {
    return icon.rect.adjusted(-4, -4, 4, 4).contains(tip);
}

class TrayProgramX11 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.Ok());
        ASSERT_TRUE(home.isValid());
        runtime = home.filePath(QStringLiteral("runtime"));
        env = testing_support::PrivateUserEnvironment(home.path());
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    void TearDown() override {
        for (auto& p : programs)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        StopTray();
    }

    void StartTray() {
        tray = std::make_unique<QProcess>();
        tray->start(QStringLiteral("trayer"),
                    {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                     QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                     QStringLiteral("--height"), QStringLiteral("24")});
        ASSERT_TRUE(tray->waitForStarted(5000));
        // The tray is there once a window owns the system-tray selection.
        ASSERT_TRUE(WaitUntil([&] { return TrayOwned(); }, 10000)) << "trayer took no tray selection";
    }
    void StopTray() {
        if (tray && tray->state() != QProcess::NotRunning) {
            tray->kill();
            tray->waitForFinished(5000);
        }
    }
    bool TrayOwned() const {
        QProcess xprop;
        xprop.start(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("trayer")});
        xprop.waitForFinished(5000);
        return !xprop.readAllStandardOutput().trimmed().isEmpty();
    }

    QString Binary() const {
        return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("quorvel"));
    }
    QString SocketFolder() const { return runtime + QStringLiteral("/quorvel"); }
    bool SocketExists() const {
        return !QDir(SocketFolder()).entryList({QStringLiteral("*.socket")}, QDir::System).isEmpty();
    }

    QProcess* Start(const QStringList& arguments = {}) {
        programs.push_back(std::make_unique<QProcess>());
        QProcess* p = programs.back().get();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(Binary(), arguments);
        EXPECT_TRUE(p->waitForStarted(5000));
        return p;
    }
    // A start that should end by itself; its exit code, -1 when it did not end in time.
    int RunToEnd(const QStringList& arguments, qint64* elapsedMs = nullptr, QString* errors = nullptr) {
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        p.start(Binary(), arguments);
        const bool ended = p.waitForFinished(10000);
        if (elapsedMs)
            *elapsedMs = clock.elapsed();
        if (errors)
            *errors = QString::fromLocal8Bit(p.readAllStandardError());
        if (!ended) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // Waits for the first start's greeting: the icon in the tray and, unless turned off, the
    // start-up window; the icon has settled once it stays put.
    // The program in the tray with its start-up box ticked, up and listening.
    QProcess* StartInTrayWithoutStartupWindow() {
        QDir().mkpath(QFileInfo(ShellIni()).path());
        QSettings(ShellIni(), QSettings::IniFormat).setValue("DontShowStartupWizard", true);
        StartTray();
        QProcess* program = Start();
        WaitStarted(false);
        return program;
    }
    void WaitStarted(bool withStartupWindow) {
        ASSERT_TRUE(WaitUntil(
            [&] {
                const Screen s = Look(client);
                return s.trayIcons.size() == 1 && s.startupWindows.size() == (withStartupWindow ? 1 : 0);
            },
            15000))
            << "no icon in the tray, or not the start-up windows expected";
        ASSERT_TRUE(WaitUntil([&] {
            const QList<Window> before = Look(client).trayIcons;
            Pause(200);
            const QList<Window> after = Look(client).trayIcons;
            return before.size() == 1 && after.size() == 1 && before[0].rect == after[0].rect;
        }));
    }
    // Right-clicks the icon and chooses the last entry (Exit); the menu is tried again when a click
    // came while the program was busy.
    bool ChooseExit(QProcess* program) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const Screen s = Look(client);
            if (s.trayIcons.isEmpty())
                return false;
            xdotool::Click(s.trayIcons[0].rect.center(), 3);
            Pause(500);
            xdotool::Key(QStringLiteral("Up"));
            xdotool::Key(QStringLiteral("Return"));
            if (WaitUntil([&] { return program->state() == QProcess::NotRunning; }, 5000))
                return true;
            xdotool::Key(QStringLiteral("Escape"));
        }
        return false;
    }
    void ExpectOrderlyEnd(QProcess* program) {
        ASSERT_TRUE(WaitUntil([&] { return program->state() == QProcess::NotRunning; }, 10000));
        EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program->exitCode(), 0);
        EXPECT_TRUE(WaitUntil([&] { return Look(client).trayIcons.isEmpty(); }))
            << "the icon stays in the tray";
        EXPECT_FALSE(SocketExists()) << "the instance socket stays behind";
    }
    QString ShellIni() const { return home.filePath(QStringLiteral(".config/quorvel/shell.ini")); }
    // The open shortcut editor's window; 0 when none is on screen.
    std::uint32_t ShortcutEditorWindow() const {
        for (const Window& w : ProgramWindows())
            if (w.name.contains(QLatin1String("Keyboard Shortcuts")) && client.IsViewable(w.id))
                return w.id;
        return 0;
    }
    // The shortcut-settings entry, second from the bottom of the tray menu; the menu is tried
    // again when a click came while the program was busy.
    bool OpenShortcutEditor() {
        for (int attempt = 0; attempt < 3 && !ShortcutEditorWindow(); ++attempt) {
            xdotool::Click(Look(client).trayIcons[0].rect.center(), 3);
            Pause(500);
            xdotool::Key(QStringLiteral("Up"));
            xdotool::Key(QStringLiteral("Up"));
            xdotool::Key(QStringLiteral("Return"));
            if (!WaitUntil([&] { return ShortcutEditorWindow() != 0; }, 5000))
                xdotool::Key(QStringLiteral("Escape"));
        }
        return ShortcutEditorWindow() != 0;
    }

    X11TestClient client;
    QTemporaryDir home;
    QString runtime;
    QProcessEnvironment env;
    std::unique_ptr<QProcess> tray;
    std::vector<std::unique_ptr<QProcess>> programs;
};

TEST_F(TrayProgramX11, FirstStartFurtherStartsTheBoxAndTheExitEntry) {
    StartTray();
    QProcess* program = Start();
    WaitStarted(true);
    ASSERT_TRUE(WaitUntil([&] { return Look(client).balloons.size() == 1; })) << "no start balloon";
    const Screen first = Look(client);
    ASSERT_EQ(first.startupWindows.size(), 1);
    ASSERT_EQ(first.balloons.size(), 1);
    ASSERT_EQ(first.trayIcons.size(), 1);
    EXPECT_TRUE(PointsAt(first.balloonTips[0], first.trayIcons[0]))
        << "the first start's balloon points at " << first.balloonTips[0].x() << ","
        << first.balloonTips[0].y() << ", the icon is at " << first.trayIcons[0].rect.x() << ","
        << first.trayIcons[0].rect.y();
    const std::uint32_t startup = first.startupWindows[0].id;
    EXPECT_TRUE(first.hosts.isEmpty()) << "the main window itself came on screen";
    EXPECT_TRUE(WaitUntil([&] { return Look(client).balloons.isEmpty(); }, 6000)) << "the balloon lasts 2 s";

    // Another window covers the start-up window; a further start, with a command line that is
    // ignored, ends at once and brings the same window forward with a new balloon.
    const std::uint32_t cover =
        client.CreateTopLevel(first.startupWindows[0].rect.adjusted(-10, -10, 10, 10));
    client.Map(cover);
    ASSERT_TRUE(client.WaitManaged({cover}));
    ASSERT_TRUE(WaitUntil([&] { return client.StackingIndex(cover) > client.StackingIndex(startup); }));
    qint64 elapsed = 0;
    EXPECT_EQ(RunToEnd({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--help")},
                       &elapsed),
              0);
    EXPECT_LT(elapsed, 2000);
    EXPECT_TRUE(WaitUntil([&] { return client.StackingIndex(startup) > client.StackingIndex(cover); }))
        << "the start-up window was not raised";
    EXPECT_TRUE(WaitUntil([&] { return Look(client).balloons.size() == 1; }));
    const Screen again = Look(client);
    ASSERT_EQ(again.startupWindows.size(), 1);
    ASSERT_EQ(again.balloons.size(), 1);
    EXPECT_TRUE(PointsAt(again.balloonTips[0], again.trayIcons[0])) << "a further start's balloon";
    EXPECT_EQ(again.startupWindows[0].id, startup);
    EXPECT_EQ(program->state(), QProcess::Running);
    client.DestroyWindow(cover);

    // Tick the box, then Skip: a further start shows only the balloon.
    const QRect r = again.startupWindows[0].rect;
    xdotool::Click(r.topLeft() + QPoint(28, 403));
    Pause(300);
    xdotool::Click(r.topLeft() + QPoint(465 + 40, 383 + 20));
    ASSERT_TRUE(WaitUntil([&] { return Look(client).startupWindows.isEmpty(); })) << "Skip did not close it";
    ASSERT_TRUE(WaitUntil([&] { return Look(client).balloons.isEmpty(); }, 6000));
    EXPECT_EQ(RunToEnd({}), 0);
    EXPECT_TRUE(WaitUntil([&] { return Look(client).balloons.size() == 1; }));
    Pause(500);
    EXPECT_TRUE(Look(client).startupWindows.isEmpty()) << "the box was not ticked, or not honoured";
    // A left click on the icon opens it all the same.
    xdotool::Click(Look(client).trayIcons[0].rect.center());
    EXPECT_TRUE(WaitUntil([&] { return Look(client).startupWindows.size() == 1; }))
        << "a left click on the icon opened no start-up window";

    ASSERT_TRUE(ChooseExit(program)) << "the exit entry did not end the program";
    ExpectOrderlyEnd(program);
    EXPECT_EQ(QSettings(ShellIni(), QSettings::IniFormat).value("DontShowStartupWizard").toString(), "true")
        << "the box's setting was not saved at exit";

    // The next program start keeps it, and SIGTERM ends it the same orderly way.
    program = Start();
    WaitStarted(false);
    EXPECT_TRUE(WaitUntil([&] { return Look(client).balloons.size() == 1; }));
    EXPECT_TRUE(Look(client).startupWindows.isEmpty());
    program->terminate();
    ExpectOrderlyEnd(program);
}

// Every signal a desktop program is sent to end (by the session, from its terminal, by the
// terminal closing) ends it the orderly way: the dimmed screens come back, the start-up box's
// choice is kept, the socket goes, and the status is 0.
TEST_F(TrayProgramX11, EachEndingSignalRestoresTheScreensKeepsTheSettingsAndRemovesTheSocket) {
    platform::x11::GammaRamps gamma;
    std::vector<platform::x11::CrtcGamma> full;
    ASSERT_TRUE(gamma.Read(&full).ok()) << "the test server has no gamma ramps";
    // Xvfb's ramps may read as zeros: start from full scale.
    for (platform::x11::CrtcGamma& crtc : full) {
        const std::size_t n = crtc.red.size();
        for (std::size_t i = 0; i < n; ++i)
            crtc.red[i] = crtc.green[i] = crtc.blue[i] = std::uint16_t(n > 1 ? i * 65535 / (n - 1) : 65535);
    }
    const auto peak = [&] {
        std::vector<platform::x11::CrtcGamma> now;
        std::uint16_t top = 0;
        if (gamma.Read(&now).ok())
            for (const platform::x11::CrtcGamma& crtc : now)
                for (const std::uint16_t v : crtc.green)
                    top = std::max(top, v);
        return top;
    };
    StartTray();
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(::strsignal(number));
        ASSERT_TRUE(gamma.Write(full).ok());
        QFile::remove(ShellIni());
        QProcess* program = Start();
        WaitStarted(true);
        const QRect startup = Look(client).startupWindows[0].rect;
        xdotool::Click(startup.topLeft() + QPoint(28, 403));
        Pause(300);

        xdotool::Key(QStringLiteral("ctrl+shift+b"));
        ASSERT_TRUE(WaitUntil([&] {
            for (const Window& w : ProgramWindows())
                if (client.IsViewable(w.id) && w.name.contains(QLatin1String("Screen brightness")))
                    return true;
            return false;
        })) << "Ctrl+Shift+B opened no brightness window";
        // The slider has the focus of the new window; Home takes it to its floor.
        ASSERT_TRUE(WaitUntil([&] {
            xdotool::Key(QStringLiteral("Home"));
            return peak() < 65535 / 2;
        })) << "the screens were not dimmed";

        ASSERT_EQ(::kill(pid_t(program->processId()), number), 0);
        ExpectOrderlyEnd(program);
        EXPECT_EQ(peak(), 65535) << "the screens stay dimmed";
        std::vector<platform::x11::CrtcGamma> after;
        ASSERT_TRUE(gamma.Read(&after).ok());
        EXPECT_EQ(after, full);
        EXPECT_EQ(QSettings(ShellIni(), QSettings::IniFormat).value("DontShowStartupWizard").toString(),
                  "true")
            << "the start-up box's choice was lost";
    }
}

TEST_F(TrayProgramX11, PrintScreenCapturesARegionAndOpensOneEditorAtATime) {
    QProcess* program = StartInTrayWithoutStartupWindow();

    // A window the window manager manages, as the user's windows are.
    QRect place(120, 140, 240, 160);
    const std::uint32_t known = client.ShowWindow(place, testing_support::TestPattern(place.size()), false);
    ASSERT_NE(known, 0u);
    ASSERT_TRUE(client.WaitManaged({known}));
    place = client.ScreenRect(known);
    const QRect selection(place.topLeft() + QPoint(20, 30), QSize(150, 90));

    const auto openEditor = [&] {
        xdotool::Key(QStringLiteral("Print"));
        return WaitUntil([&] { return Look(client).editors.size() == 1; }, 10000);
    };
    ASSERT_TRUE(openEditor()) << "PrintScreen opened no region editor";
    xdotool::Key(QStringLiteral("Print"));
    Pause(1000);
    EXPECT_EQ(Look(client).editors.size(), 1) << "a second editor opened over the first";
    xdotool::Key(QStringLiteral("Escape"));
    ASSERT_TRUE(WaitUntil([&] { return Look(client).editors.isEmpty(); })) << "Escape did not close it";

    // The window paints itself anew where the editor covered it.
    client.Paint(known, testing_support::TestPattern(place.size()));
    const QImage expected = client.GrabRoot(selection);
    ASSERT_FALSE(expected.isNull());
    ASSERT_TRUE(openEditor());
    Pause(300);
    xdotool::Drag(selection.topLeft(), selection.topLeft() + QPoint(selection.width(), selection.height()));
    Pause(300);
    xdotool::DoubleClick(selection.center());
    ASSERT_TRUE(WaitUntil([&] { return Look(client).editors.isEmpty(); }))
        << "the double click did not finish it";

    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                 QStringLiteral("image/png"), QStringLiteral("-o")});
    ASSERT_TRUE(xclip.waitForFinished(10000));
    ASSERT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
    const QImage copied = QImage::fromData(xclip.readAllStandardOutput(), "PNG");
    ASSERT_EQ(copied.size(), selection.size());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32))
        << "the clipboard holds other pixels than the region's";
    client.DestroyWindow(known);

    // The shortcut-settings entry opens the shortcut editor; ending the program closes it, which
    // writes the shortcut file.
    ASSERT_TRUE(OpenShortcutEditor()) << "the shortcut-settings entry opened no shortcut editor";

    // Hotkeys of modeless tools still work while the modal editor is open: two presses, two
    // magnifiers.
    const int before = int(Look(client).others.size());
    xdotool::Key(QStringLiteral("ctrl+shift+m"));
    ASSERT_TRUE(WaitUntil([&] { return Look(client).others.size() == before + 1; }, 10000)) << "no magnifier";
    xdotool::Key(QStringLiteral("ctrl+shift+m"));
    EXPECT_TRUE(WaitUntil([&] { return Look(client).others.size() == before + 2; }, 10000))
        << "no second magnifier";

    program->terminate();
    ExpectOrderlyEnd(program);
    QStringList files;
    for (QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next();
    const bool written = !files.filter(QStringLiteral("/quorvel/shortcuts.dat")).isEmpty();
    EXPECT_TRUE(written) << "the shortcut editor wrote no shortcut file when it closed: "
                         << files.join(' ').toStdString();
}

// The shortcut editor is modal, and may sit forgotten behind other windows: the icon still
// answers both buttons, and a tool opened meanwhile takes input at once.
TEST_F(TrayProgramX11, WhileTheShortcutEditorIsOpenTheIconAndANewRulerTakeInput) {
    StartTray();
    QProcess* program = Start();
    WaitStarted(true);
    const std::uint32_t startup = Look(client).startupWindows[0].id;
    ASSERT_TRUE(WaitUntil([&] { return Look(client).balloons.isEmpty(); }, 6000));
    ASSERT_TRUE(OpenShortcutEditor()) << "the shortcut-settings entry opened no shortcut editor";
    const std::uint32_t editor = ShortcutEditorWindow();
    ASSERT_TRUE(WaitUntil([&] { return client.StackingIndex(editor) > client.StackingIndex(startup); }))
        << "the editor did not open over the start-up window";

    const QPoint icon = Look(client).trayIcons[0].rect.center();
    xdotool::Click(icon);
    EXPECT_TRUE(WaitUntil([&] { return client.StackingIndex(startup) > client.StackingIndex(editor); }))
        << "a left click on the icon did not bring the start-up window to the front";
    EXPECT_EQ(Look(client).startupWindows.size(), 1);

    xdotool::Click(icon, 3);
    EXPECT_TRUE(WaitUntil([&] { return Look(client).menus.size() == 1; })) << "a right click opened no menu";
    xdotool::Key(QStringLiteral("Escape"));
    ASSERT_TRUE(WaitUntil([&] { return Look(client).menus.isEmpty(); }));

    xdotool::Key(QStringLiteral("ctrl+shift+r"));
    const auto ruler = [&]() -> std::optional<Window> {
        for (const Window& w : Look(client).others)
            if (w.rect.size() == QSize(400, 75))
                return w;
        return std::nullopt;
    };
    ASSERT_TRUE(WaitUntil([&] { return ruler().has_value(); }, 10000)) << "Ctrl+Shift+R opened no ruler";
    xdotool::Click(ruler()->rect.center(), 3);
    EXPECT_TRUE(WaitUntil([&] { return Look(client).menus.size() == 1; }))
        << "the ruler's menu did not open: it takes no input";
    xdotool::Key(QStringLiteral("Escape"));
    EXPECT_NE(ShortcutEditorWindow(), 0u) << "the editor's run ended";

    program->terminate();
    ExpectOrderlyEnd(program);
}

TEST_F(TrayProgramX11, OneOfTwoFirstStartsRunsAndAKilledInstanceIsRecoveredFrom) {
    StartTray();
    QProcess* a = Start();
    QProcess* b = Start();
    ASSERT_TRUE(WaitUntil(
        [&] { return a->state() == QProcess::NotRunning || b->state() == QProcess::NotRunning; }, 10000))
        << "both first starts stayed";
    QProcess* ended = a->state() == QProcess::NotRunning ? a : b;
    QProcess* running = ended == a ? b : a;
    EXPECT_EQ(ended->exitCode(), 0);
    WaitStarted(true);
    EXPECT_EQ(Look(client).startupWindows.size(), 1);
    EXPECT_EQ(running->state(), QProcess::Running);

    running->kill();
    running->waitForFinished(5000);
    ASSERT_TRUE(SocketExists()) << "a killed instance should leave its socket";
    ASSERT_TRUE(
        WaitUntil([&] { return Look(client).trayIcons.isEmpty() && Look(client).startupWindows.isEmpty(); }));
    QProcess* next = Start();
    WaitStarted(true);
    EXPECT_EQ(next->state(), QProcess::Running);
    EXPECT_EQ(RunToEnd({}), 0) << "the recovered instance does not take further starts";
    next->terminate();
    ExpectOrderlyEnd(next);
}

// The start lock only decides between first starts: held by a start that never came up, it
// keeps no further start from handing over to the running instance.
TEST_F(TrayProgramX11, FiftyFurtherStartsAtOnceAllHandOver) {
    StartTray();
    QProcess* program = Start();
    WaitStarted(true);
    const QStringList sockets = QDir(SocketFolder()).entryList({QStringLiteral("*.socket")}, QDir::System);
    ASSERT_EQ(sockets.size(), 1);
    const QString lockPath = SocketFolder() + QLatin1Char('/') +
                             QString(sockets[0]).replace(QLatin1String(".socket"), QLatin1String(".lock"));
    QFile::remove(lockPath);
    QLockFile stuckStart(lockPath);
    ASSERT_TRUE(stuckStart.tryLock(0));
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < 50; ++i) {
        starts.push_back(std::make_unique<QProcess>());
        starts.back()->setProcessEnvironment(env);
        starts.back()->start(Binary(), QStringList());
    }
    int handedOver = 0;
    QString errors;
    for (auto& p : starts) {
        const bool ended = p->waitForFinished(15000);
        if (!ended)
            p->kill();
        p->waitForFinished(5000);
        if (ended && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0)
            ++handedOver;
        else
            errors += QString::fromLocal8Bit(p->readAllStandardError());
    }
    EXPECT_EQ(handedOver, 50) << qPrintable(errors);
    EXPECT_EQ(program->state(), QProcess::Running);
    program->terminate();
    ExpectOrderlyEnd(program);
}

// A stopped instance (a debugger, SIGSTOP) with its queue full answers nobody: further starts
// say so and end instead of waiting for ever, and once it runs again they hand over.
TEST_F(TrayProgramX11, FurtherStartsAgainstAStoppedInstanceEnd) {
    QProcess* program = StartInTrayWithoutStartupWindow();
    const QStringList sockets = QDir(SocketFolder()).entryList({QStringLiteral("*.socket")}, QDir::System);
    ASSERT_EQ(sockets.size(), 1);
    const QByteArray socketPath = QFile::encodeName(SocketFolder() + QLatin1Char('/') + sockets[0]);
    ASSERT_EQ(::kill(pid_t(program->processId()), SIGSTOP), 0);
    std::vector<int> queued;
    for (int i = 0; i < 1000; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            break;
        }
        queued.push_back(fd);
    }
    EXPECT_LT(queued.size(), 1000u) << "the queue never filled";
    for (int run = 0; run < 2; ++run) {
        QString errors;
        EXPECT_EQ(RunToEnd({}, nullptr, &errors), 1) << "a further start waited for ever";
        EXPECT_TRUE(errors.contains(QLatin1String("does not answer"))) << qPrintable(errors);
    }
    ASSERT_EQ(::kill(pid_t(program->processId()), SIGCONT), 0);
    for (int fd : queued)
        ::close(fd);
    EXPECT_EQ(RunToEnd({}), 0);
    program->terminate();
    ExpectOrderlyEnd(program);
}

// Out of descriptors the editor's window could not get its backing store and would freeze over
// the whole desktop: it does not open, the user is told while a message box can still be shown,
// and once descriptors are back PrintScreen works again.
TEST_F(TrayProgramX11, OutOfDescriptorsPrintScreenOpensNoEditorAndTheProgramRecovers) {
    QProcess* program = StartInTrayWithoutStartupWindow();
    const pid_t pid = pid_t(program->processId());
    rlimit original{};
    ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, nullptr, &original), 0);
    // Leaves the program `spare` free descriptor numbers under its limit; the ones it holds above
    // stay open.
    const auto leave = [&](int spare) {
        QSet<int> open;
        for (const QString& name :
             QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::Files | QDir::System))
            open.insert(name.toInt());
        int limit = 0;
        for (int free = 0; free < spare || open.contains(limit); ++limit)
            free += open.contains(limit) ? 0 : 1;
        rlimit low = original;
        low.rlim_cur = rlim_t(limit);
        return ::prlimit(pid, RLIMIT_NOFILE, &low, nullptr) == 0;
    };
    const auto notes = [&] {
        const Screen s = Look(client);
        return s.balloons.size() + s.others.size();
    };
    ASSERT_TRUE(WaitUntil([&] { return notes() == 0; }, 6000));

    struct Case {
        const char* what;
        int spare;
        bool told;
    };
    const Case cases[] = {{"a few left", 6, true}, {"none left", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(leave(c.spare));
        xdotool::Key(QStringLiteral("Print"));
        if (c.told) {
            EXPECT_TRUE(WaitUntil([&] { return notes() == 1; }, 10000)) << "the user was not told";
            EXPECT_TRUE(Look(client).editors.isEmpty());
            xdotool::Key(QStringLiteral("Return"));
            EXPECT_TRUE(WaitUntil([&] { return notes() == 0; })) << "the message did not close";
        } else {
            Pause(2000);
            EXPECT_TRUE(Look(client).editors.isEmpty()) << "an editor opened that cannot paint";
        }
        EXPECT_EQ(program->state(), QProcess::Running);
    }
    ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, &original, nullptr), 0);
    xdotool::Key(QStringLiteral("Print"));
    EXPECT_TRUE(WaitUntil([&] { return Look(client).editors.size() == 1; }, 10000))
        << "PrintScreen does not work again once descriptors are back";
    xdotool::Key(QStringLiteral("Escape"));
    EXPECT_TRUE(WaitUntil([&] { return Look(client).editors.isEmpty(); }));
    EXPECT_EQ(RunToEnd({}), 0);
    program->terminate();
    ExpectOrderlyEnd(program);
}

TEST_F(TrayProgramX11, WithoutATrayItSaysSoOnceAndAFurtherStartShowsTheStartupWindow) {
    QDir().mkpath(QFileInfo(ShellIni()).path());
    QSettings(ShellIni(), QSettings::IniFormat).setValue("DontShowStartupWizard", true);
    QProcess* program = Start();
    // The note is a message box of the program; without a tray there are no balloons to tell it from.
    const auto notes = [&] {
        const Screen s = Look(client);
        return s.balloons.size() + s.others.size();
    };
    ASSERT_TRUE(WaitUntil([&] { return notes() > 0; }, 15000)) << "no note about the missing tray";
    EXPECT_TRUE(Look(client).startupWindows.isEmpty());
    EXPECT_EQ(RunToEnd({}), 0);
    EXPECT_TRUE(WaitUntil([&] { return Look(client).startupWindows.size() == 1; }))
        << "a further start showed nothing";
    EXPECT_EQ(notes(), 1) << "the note is shown once";
    program->terminate();
    ASSERT_TRUE(WaitUntil([&] { return program->state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(program->exitCode(), 0);
}

TEST_F(TrayProgramX11, OutsideAnX11SessionItSaysSoAndEnds) {
    struct Case {
        const char* what;
        const char* variable;
        const char* value; // null: removed
    };
    const Case cases[] = {{"Wayland", "WAYLAND_DISPLAY", "wayland-0"},
                          {"no display", "DISPLAY", nullptr},
                          {"no server", "DISPLAY", ":9999"}};
    const QProcessEnvironment saved = env;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env = saved;
        if (c.value)
            env.insert(QString::fromLatin1(c.variable), QString::fromLatin1(c.value));
        else
            env.remove(QString::fromLatin1(c.variable));
        QString errors;
        EXPECT_EQ(RunToEnd({}, nullptr, &errors), 1);
        EXPECT_TRUE(errors.contains(QLatin1String("X11 session"))) << qPrintable(errors);
    }
}

} // namespace
