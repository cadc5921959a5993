// Screens: 1920x1080x24 3840x2160x24 7680x2160x24
// WindowManager: yes
// The tray program as a user meets it: the built quorvel runs in a tray on this display, in
// private HOME and XDG folders; PrintScreen goes in through XTest and the clock runs until the
// region editor's first frame (crosshair, loupe and balloon at the pointer) is on the screen, then
// Escape until the desktop is back. Memory is the program's own: RSS and PSS after 5 s idle, RSS
// while the editor is open, RSS a while after the last close.
// Cold opens come first: the first open after start, then one each a while after the previous
// close, when what a quick second capture would reuse has been given back. The warm rounds follow.
#include "RecordingReporter.h"
#include "tests/support/PrivateUser.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

using testing_support::WaitUntil;
using testing_support::X11TestClient;

constexpr std::uint32_t kPrint = 0xff61;
constexpr int kIterations = 20;
constexpr int kTimeoutMs = 10000;
constexpr int kColdRounds = 5;
constexpr int kColdPauseMs = 15000;

// kB of a "Name:  N kB" line of a /proc file; -1 when it is not there.
double ProcKiB(const QString& path, const QByteArray& name) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toDouble();
    return -1;
}

double RssMiB(qint64 pid) {
    return ProcKiB(QStringLiteral("/proc/%1/status").arg(pid), "VmRSS") / 1024;
}
double PssMiB(qint64 pid) {
    return ProcKiB(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Pss") / 1024;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The program under a tray of its own, started fresh for the run.
struct Program {
    QTemporaryDir home;
    QProcess tray;
    QProcess quorvel;
    X11TestClient client;

    bool Start() {
        if (!client.Ok() || !home.isValid())
            return false;
        QDir().mkpath(home.filePath(QStringLiteral(".config/quorvel")));
        // No start-up window in the way; no sound device needed.
        QSettings(home.filePath(QStringLiteral(".config/quorvel/shell.ini")), QSettings::IniFormat)
            .setValue("DontShowStartupWizard", true);
        QSettings(home.filePath(QStringLiteral(".config/quorvel/capture.ini")), QSettings::IniFormat)
            .setValue("PlaySound", false);
        const QProcessEnvironment env = testing_support::PrivateUserEnvironment(home.path());
        tray.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("top"),
                                              QStringLiteral("--align"), QStringLiteral("right")});
        if (!tray.waitForStarted(5000))
            return false;
        WaitUntil([] { return false; }, 500);
        quorvel.setProcessEnvironment(env);
        quorvel.setProcessChannelMode(QProcess::ForwardedChannels);
        quorvel.start(
            QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("quorvel")), {});
        if (!quorvel.waitForStarted(5000))
            return false;
        // Ready once PrintScreen is taken: nobody else can grab it then.
        return WaitUntil(
            [&] {
                if (!client.GrabKey(kPrint, 0))
                    return true;
                client.UngrabKey(kPrint, 0);
                return false;
            },
            kTimeoutMs);
    }
    ~Program() {
        quorvel.terminate();
        if (!quorvel.waitForFinished(5000))
            quorvel.kill();
        tray.kill();
        tray.waitForFinished(5000);
    }
};

std::unique_ptr<Program> program;
std::vector<double> opens, escapes, openRss, colds;
double idleRss = -1, idlePss = -1, afterRss = -1;

// The pixels around the pointer, where the editor's first frame shows its crosshair and loupe.
QRect Probe(const X11TestClient& client) {
    const QPoint centre = client.RootRect().center();
    return QRect(centre - QPoint(32, 32), QSize(64, 64));
}

void Pause(int ms) {
    WaitUntil([] { return false; }, ms);
}

// The pointer where the editor paints at once, and the desktop's pixels there.
QImage PrepareProbe() {
    X11TestClient& client = program->client;
    client.MoveTo(client.RootRect().center());
    client.Sync();
    Pause(300);
    return client.GrabRoot(Probe(client));
}

struct Round {
    double open = -1;   // ms from PrintScreen to the first frame
    double escape = -1; // ms from Escape to the desktop
    double rss = -1;    // MiB while open
    const char* error = nullptr;
};

Round OpenAndClose(const QImage& desktop) {
    X11TestClient& client = program->client;
    const QRect probe = Probe(client);
    Round round;
    QElapsedTimer clock;
    client.Tap(kPrint);
    clock.start();
    while (client.GrabRoot(probe) == desktop && clock.elapsed() < kTimeoutMs) {
    }
    round.open = clock.nsecsElapsed() / 1e6;
    if (clock.elapsed() >= kTimeoutMs) {
        round.error = "the region editor did not open";
        return round;
    }
    // Let it settle, read what it holds, then leave it.
    Pause(200);
    round.rss = RssMiB(program->quorvel.processId());
    client.TypeEscape();
    QElapsedTimer back;
    back.start();
    while (client.GrabRoot(probe) != desktop && back.elapsed() < kTimeoutMs) {
    }
    if (back.elapsed() >= kTimeoutMs) {
        round.error = "Escape did not close the region editor";
        return round;
    }
    round.escape = back.nsecsElapsed() / 1e6;
    return round;
}

bool ColdOpens() {
    const QImage desktop = PrepareProbe();
    for (int i = 0; i < kColdRounds; ++i) {
        if (i > 0)
            Pause(kColdPauseMs);
        const Round round = OpenAndClose(desktop);
        if (round.error) {
            std::fprintf(stderr, "latency: cold open %d: %s\n", i + 1, round.error);
            return false;
        }
        colds.push_back(round.open);
    }
    Pause(300);
    return true;
}

void HotkeyToOverlay(benchmark::State& state) {
    const QImage desktop = PrepareProbe();
    for (auto _ : state) {
        const Round round = OpenAndClose(desktop);
        if (round.error) {
            state.SkipWithError(round.error);
            break;
        }
        opens.push_back(round.open);
        escapes.push_back(round.escape);
        openRss.push_back(round.rss);
        state.SetIterationTime(round.open / 1000);
        Pause(300);
    }
}

BENCHMARK(HotkeyToOverlay)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    program = std::make_unique<Program>();
    // The probe's own grab of PrintScreen can meet the program's at start, which then reports the
    // hotkey refused: a second start settles it.
    bool started = program->Start();
    if (!started) {
        program.reset();
        program = std::make_unique<Program>();
        started = program->Start();
    }
    if (!started) {
        std::fprintf(stderr, "latency: quorvel did not start or took no PrintScreen\n");
        return 1;
    }
    WaitUntil([] { return false; }, 5000);
    idleRss = RssMiB(program->quorvel.processId());
    idlePss = PssMiB(program->quorvel.processId());
    const QSize size = program->client.RootRect().size();
    if (!ColdOpens())
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Pause(kColdPauseMs);
    afterRss = RssMiB(program->quorvel.processId());
    std::printf("latency %dx%d: hotkey to overlay %.1f ms, escape %.1f ms; idle %.1f MiB RSS, %.1f MiB PSS; "
                "open %.1f MiB RSS; cold %.1f ms; after %.1f MiB RSS\n",
                size.width(), size.height(), Median(opens), Median(escapes), idleRss, idlePss,
                Median(openRss), Median(colds), afterRss);
    program.reset();
    benchmark::Shutdown();
    return opens.empty() ? 1 : 0;
}
