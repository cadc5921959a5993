/*
 * Runs the launcher's capture and editing calls, which block in a modal editor until it closes.
 * The actions are therefore queued before each call and carried out from inside the editor's loop.
 * Results are copied out there, because the editor is gone once the call returns, and are then
 * compared with the clipboard or the saved file.
 */
#include "capture/Settings.h"
#include "capture/editor/ScreenClipForm.h"
#include "shell/ToolLauncher.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/X11TestClient.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

TEST(ToolLauncherX11, CaptureWithShapeRunsAnOwnerlessEditorAndDisposesIt) {
    for (const capture::CaptureShapes shape :
         {capture::CaptureShapes::Ellipse, capture::CaptureShapes::Rectangle}) {
        SCOPED_TRACE(static_cast<int>(shape));
        QPointer<capture::ScreenClipForm> seen;
        bool ownerless = false;
        // Starts as a shape that is not requested below, so an editor that never appeared cannot
        // pass the comparison.
        capture::CaptureShapes seenShape = capture::CaptureShapes::FreeForm;
        // Must be set up before the capture call, which returns only after CancelAndClose has
        // ended the modal run.
        testing_support::WhenModalShown([&](QWidget* modal) {
            seen = qobject_cast<capture::ScreenClipForm*>(modal);
            if (!seen)
                return;
            ownerless = seen->parentWidget() == nullptr;
            seenShape = seen->CaptureShape;
            seen->CancelAndClose();
        });
        shell::ToolLauncher::CaptureWithShape(shape);
        EXPECT_TRUE(ownerless);
        EXPECT_EQ(seenShape, shape);
        EXPECT_TRUE(seen.isNull()) << "the editor is destroyed when the call returns";
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<capture::ScreenClipForm*>(w), nullptr);
    }
}

namespace {

// Runs act on the first region editor shown modally (past any countdown before it), from inside
// its loop.
void WhenEditorShown(std::function<void(capture::ScreenClipForm&)> act) {
    // Polls every 10 ms, because the editor may appear only after a countdown. The application is
    // the parent, so a timer that never finds an editor is still cleaned up with it.
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
        auto* editor = qobject_cast<capture::ScreenClipForm*>(QApplication::activeModalWidget());
        if (!editor || !editor->isVisible())
            return;
        // Stopped before act runs, since act may turn the event loop and would otherwise be
        // entered again. Deletion is deferred because act lives in the lambda that the timer
        // holds.
        timer->stop();
        timer->deleteLater();
        act(*editor);
    });
    timer->start();
}

// Drags out a region as the user does, for the runs that start without one.
void Select(capture::ScreenClipForm& editor, QPoint from, QPoint to) {
    const auto send = [&](QEvent::Type type, QPoint p) {
        // Follows Qt's rule for mouse events: a move names no causing button, and a release names
        // the left button but no longer lists it as held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, p, editor.mapToGlobal(p), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&editor, &event);
    };
    send(QEvent::MouseMove, from);
    send(QEvent::MouseButtonPress, from);
    // A point halfway, (200, 175) for a drag from (100, 100) to (300, 250), so the editor sees the
    // drag grow before it reaches its end.
    send(QEvent::MouseMove, (from + to) / 2);
    send(QEvent::MouseMove, to);
    send(QEvent::MouseButtonRelease, to);
}

void Trigger(capture::ScreenClipForm& editor, const char* entry) {
    for (QAction* action : editor.ContextMenu()->actions())
        if (action->objectName() == QLatin1String(entry)) {
            action->trigger();
            return;
        }
    // Cancelling matters as much as the failure: without it the editor's loop would go on and the
    // launcher call would never return.
    ADD_FAILURE() << "no entry " << entry;
    editor.CancelAndClose();
}

} // namespace

// From the tray a capture has no caller to go to: one accepted without an output is put on the
// clipboard, whichever editor run it was, and one an output delivered leaves the clipboard alone.
TEST(ToolLauncherX11, AnAcceptedCaptureIsKeptAndADeliveredOneLeavesTheClipboard) {
    // Covers four ways into the editor, each ended once by accepting and once by saving to a file.
    QTemporaryDir dir;
    capture::Settings settings(dir.filePath(QStringLiteral("capture.ini")));
    const QImage picture = testing_support::TestPattern(QSize(64, 48));
    const struct Run {
        const char* name;
        std::function<void()> run;
    } runs[] = {
        {"full screen", [] { shell::ToolLauncher::FullScreenClip(); }},
        {"delayed", [] { shell::ToolLauncher::DelayedScreenClip(1); }},
        {"whiteboard", [] { shell::ToolLauncher::Whiteboard(); }},
        {"edit image", [&] { EXPECT_TRUE(shell::ToolLauncher::EditImage(picture, QRect(300, 200, 64, 48))); }},
    };
    for (const Run& run : runs) {
        for (const bool save : {false, true}) {
            SCOPED_TRACE(std::string(run.name) + (save ? ", saved" : ", accepted"));
            // A marker put back before each run, so a clipboard left untouched can be told from
            // one that was written.
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            // The flag prints as a number, so the saved full screen run writes "full screen-1.png"
            // and no two runs share a file.
            const QString file = dir.filePath(QStringLiteral("%1-%2.png").arg(run.name).arg(save));
            QImage accepted;
            WhenEditorShown([&](capture::ScreenClipForm& editor) {
                // Some runs open with a region already chosen; only the others need the drag.
                if (!editor.HasSelection())
                    Select(editor, QPoint(100, 100), QPoint(300, 250));
                if (save) {
                    // Stands in for the save dialog and the file manager, so the save goes to the
                    // prepared path without asking anyone.
                    capture::ClipOutputs::Services services;
                    services.settings = &settings;
                    services.showFileInFolder = [](const QString&) { return true; };
                    services.askSaveFileName = [&](QWidget*) {
                        return std::optional<capture::ClipOutputs::SaveChoice>({file, QString()});
                    };
                    editor.SetOutputServices(services);
                }
                Trigger(editor, save ? "saveMenuItem" : "acceptMenuItem");
                // Taken while still inside the editor's loop, before the launcher call destroys
                // the editor.
                accepted = editor.Image();
            });
            run.run();
            ASSERT_FALSE(accepted.isNull()) << "the editor did not accept";
            if (save) {
                EXPECT_TRUE(QFileInfo::exists(file));
                EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
            } else {
                // Both images are brought to one format without alpha, so only the visible colours
                // are compared.
                EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                          accepted.convertToFormat(QImage::Format_RGB32));
            }
        }
    }
}
