// The region editor's outputs used as a user uses them, on a real X server: a region dragged out
// over a window of known pixels, an output picked from the toolbar's drop-down with real clicks,
// then what the user gets is checked from outside: the clipboard read by another program, the
// file written by the save dialog, the program started with the image.
#include "capture/Settings.h"
#include "capture/editor/ClipOutputs.h"
#include "capture/editor/ScreenClipForm.h"
#include "capture/editor/TextInputBox.h"
#include "capture/toolbar/DrawToolbar.h"
#include "capture/toolbar/ToolStrip.h"
#include "capture/toolbar/ToolStripItem.h"
#include "tests/capture/ClipOutputsTestSupport.h"
#include "tests/support/RecordingPrograms.h"
#include "tests/support/StepScript.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using capture::ClipOutputs;
using capture::ScreenClipForm;
using platform::forms::DialogResult;
using testing_support::RecordingPrograms;
using testing_support::StepScript;
using testing_support::WaitUntil;
using testing_support::X11TestClient;

namespace {

using Step = StepScript::Step;

// An X keysym, not a Qt key code; Qt::Key_Return has another value.
constexpr std::uint32_t kReturn = 0xff0d;

// Pixels that differ from each of their neighbours, so a shifted or scaled result shows.
int DifferingPixels(const QImage& expected, const QImage& got) {
    // A count is never negative, so -1 fails a comparison with 0 as well, and no pixel outside the
    // smaller image is read.
    if (expected.size() != got.size())
        return -1;
    // Both images are brought to one format, so a picture decoded from a file or the clipboard is
    // compared by its pixel values and not by how they are stored.
    const QImage a = expected.convertToFormat(QImage::Format_ARGB32);
    const QImage b = got.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// Puts a window with a known pattern on the X server and plays user steps against an editor opened
// above it. The tests build their own forms, after SetUp has made sure that the pattern is really
// on the screen.
class ScreenClipFormOutputsX11 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(desktop.Ok());
        window = desktop.CreateTopLevel(QRect(240, 160, 360, 260));
        desktop.Map(window);
        ASSERT_TRUE(desktop.WaitManaged({window}));
        // The window manager may put the window elsewhere than asked, so its real rectangle is
        // read back once it is managed, and everything below is reckoned from that.
        place = desktop.ScreenRect(window);
        ASSERT_FALSE(place.isEmpty());
        pattern = testing_support::TestPattern(place.size());
        ShowPattern(pattern);
        // Lies 20 pixels inside the window, in screen coordinates. For a window placed at (240,
        // 160) it is (260, 180, 200, 150), and `expected` is the pattern's part from (20, 20) of
        // the same size.
        selection = QRect(place.topLeft() + QPoint(20, 20), QSize(200, 150));
        expected = pattern.copy(selection.translated(-place.topLeft()));
        desktop.MoveTo({5, 5});
        // The file lies in this test's temporary folder, so no setting carries over from one test
        // to the next.
        settings = std::make_unique<capture::Settings>(dir.filePath(QStringLiteral("capture.ini")));
    }
    void TearDown() override {
        desktop.DestroyWindow(window);
        desktop.Sync();
    }

    // Paints the window anew: an editor that closed left it exposed and cleared.
    void ShowPattern(const QImage& image) {
        // The server paints some time after the request, so the wait ends only when the root
        // window shows the image. An editor built earlier would freeze the old pixels.
        desktop.Paint(window, image);
        ASSERT_TRUE(WaitUntil([&] { return desktop.GrabRoot(place) == image; }));
    }

    // The services a user's desktop gives, but for messages and the file manager, which are
    // recorded.
    ClipOutputs::Services Services() {
        ClipOutputs::Services services;
        // The services point into the fixture, as does the lambda through `this`. That holds
        // because the forms are locals of the test bodies and go before the fixture does.
        services.messages = &messages;
        services.settings = settings.get();
        services.showFileInFolder = [this](const QString& path) {
            shownInFolder.append(path);
            return true;
        };
        return services;
    }

    void ClickItem(ScreenClipForm& form, const char* name) {
        // The item's centre is turned from strip to screen coordinates for a real click. An
        // unknown name fails here and clicks nothing.
        const capture::ToolStrip& strip = form.Toolbar()->Strip();
        const capture::ToolStripItem* item = strip.Item(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        desktop.Click(desktop.ScreenPoint(strip, strip.ItemBounds(item).center()));
    }

    // The user drags out the selection over the window.
    std::vector<Step> SelectSteps(ScreenClipForm& form) {
        // Each step pairs a condition with the action to take once it holds. The drag also waits
        // for the server to report the overlay viewable, since Qt can call a window visible before
        // the server has mapped it. The second step only checks: the selection must be the dragged
        // rectangle exactly, moved from screen to form coordinates.
        return {
            {[&] { return form.isVisible() && form.isActiveWindow() && desktop.IsViewable(std::uint32_t(form.winId())); },
             [&] { desktop.Drag(selection.topLeft(), selection.topLeft() + QPoint(selection.width(), selection.height())); }},
            {[&] { return form.HasSelection() && form.Toolbar()->isVisible(); },
             [&] { EXPECT_EQ(form.SelectionRectangle(), selection.translated(-form.geometry().topLeft())); }},
        };
    }
    // The user opens the toolbar's output drop-down and clicks the item.
    std::vector<Step> OutputSteps(ScreenClipForm& form, std::function<QAction*()> item) {
        // The menu pointer and `item` are copied into the lambdas that use them, because those run
        // long after this function has returned. `item` is called only when the menu is open and
        // its action has a place to click. The first step needs no condition, as the steps played
        // before it have already waited for the toolbar.
        QMenu* menu = form.Toolbar()->OutputMenu();
        return {
            {[] { return true; }, [&] { ClickItem(form, "outputDropDownButton"); }},
            {[this, menu] { return menu->isVisible() && desktop.IsViewable(std::uint32_t(menu->winId())); },
             [this, menu, item] { desktop.Click(desktop.ScreenPoint(*menu, menu->actionGeometry(item()).center())); }},
        };
    }

    // Shows the editor modally while the steps play inside its loop. A run that gets stuck is
    // ended, dialogs first, so that the test fails instead of hanging.
    DialogResult Run(ScreenClipForm& form, std::vector<Step> steps, bool allStepsRun = true) {
        // Taken before the move below, after which `steps` can no longer be counted.
        const std::size_t count = steps.size();
        StepScript script(std::move(steps));
        QTimer guard;
        guard.setSingleShot(true);
        // Runs inside ShowDialog's event loop when a condition never comes true. A dialog above
        // the editor is closed first, because its own nested loop would keep ShowDialog from
        // returning.
        QObject::connect(&guard, &QTimer::timeout, &form, [&] {
            ADD_FAILURE() << "stuck before step " << script.done();
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &form)
                modal->close();
            form.CancelAndClose();
        });
        // One minute for the whole run, not for each step.
        guard.start(60000);
        const DialogResult result = form.ShowDialog();
        // An editor that closed too early would otherwise let a test pass with steps that were
        // never played.
        if (allStepsRun) {
            EXPECT_EQ(script.done(), count);
        }
        return result;
    }

    // The parts are played in the order given. They are taken by value so that a braced list can
    // be passed, and the steps are then moved out of that copy.
    static std::vector<Step> Join(std::vector<std::vector<Step>> parts) {
        std::vector<Step> all;
        for (auto& part : parts)
            for (auto& step : part)
                all.push_back(std::move(step));
        return all;
    }

    X11TestClient desktop;
    std::uint32_t window = 0;
    QRect place;
    QImage pattern;
    // In screen coordinates, like `place`; `expected` holds the pixels the pattern shows there.
    QRect selection;
    QImage expected;
    // Declared before `settings`, so it is destroyed after it: the folder is still there when the
    // settings object goes.
    QTemporaryDir dir;
    std::unique_ptr<capture::Settings> settings;
    outputs_test::RecordingMessages messages;
    QStringList shownInFolder;
};

// Reads the clipboard as another program does while this one goes on serving it.
QImage ClipboardImageOfAnotherProgram() {
    // A separate process does the reading, because a read through Qt in the owning process could
    // be answered from memory without any transfer over X.
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                                          QStringLiteral("image/png"), QStringLiteral("-o")});
    // A null image stands for each failure: xclip cannot be started, it gets no answer in 15
    // seconds, or what it prints is no PNG. The callers turn that into a failed test.
    if (!xclip.waitForStarted(5000))
        return {};
    // Our event loop answers xclip's request meanwhile.
    if (!WaitUntil([&] { return xclip.state() == QProcess::NotRunning; }, 15000)) {
        // The process is ended and waited for, so that none is still running when the QProcess is
        // destroyed.
        xclip.kill();
        xclip.waitForFinished();
        return {};
    }
    EXPECT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
    return QImage::fromData(xclip.readAllStandardOutput(), "PNG");
}

// The result is the desktop as it was when the editor opened, and the copy outlives the editor.
TEST_F(ScreenClipFormOutputsX11, CopyPutsTheFrozenSelectionOnTheClipboardForAnotherProgram) {
    // The form is built while the window shows `pattern`, and the window is inverted before the
    // form is shown. An editor that captured the screen on showing or on copying would return the
    // inverted pixels.
    ScreenClipForm form;
    form.SetOutputServices(Services());
    QImage changed = pattern;
    changed.invertPixels();
    ShowPattern(changed);

    const DialogResult result =
        Run(form, Join({SelectSteps(form), OutputSteps(form, [&] { return form.Toolbar()->CopyToolStripMenuItem(); })}));
    ASSERT_EQ(result, DialogResult::OK);
    // The form's own image is checked apart from the clipboard, which tells a rendering error from
    // one in the transfer.
    EXPECT_EQ(DifferingPixels(expected, form.Image()), 0);
    const QImage read = ClipboardImageOfAnotherProgram();
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(DifferingPixels(expected, read), 0) << "not the selection as it was when the editor opened";
}

// The left press on the toolbar that opens the output menu commits the text being typed, so
// what the user typed is in the copy, and nothing else changed.
TEST_F(ScreenClipFormOutputsX11, TextBeingTypedIsCommittedByTheClickOnTheToolbarAndCopied) {
    ScreenClipForm form;
    form.SetOutputServices(Services());
    capture::TextInputBox* box = form.TextBox();
    // In screen coordinates, 20 right and 30 down from the selection's corner, so in the finished
    // copy it is the area (20, 30, 140, 40).
    const QRect textArea(selection.topLeft() + QPoint(20, 30), QSize(140, 40));
    // Keys go to whatever has the focus, so typing waits for the box to have it. The last text
    // step does nothing but hold the script until all three letters have arrived; otherwise the
    // click on the drop-down could overtake them.
    const DialogResult result = Run(
        form, Join({SelectSteps(form),
                    {{[] { return true; }, [&] { ClickItem(form, "textButton"); }},
                     {[&] { return form.Toolbar()->CurrentTool() == capture::DrawStyle::Text; },
                      [&] { desktop.Drag(textArea.topLeft(), textArea.topLeft() + QPoint(textArea.width(), textArea.height())); }},
                     {[&] { return box->isVisible() && box->hasFocus(); }, [&] { desktop.Type(QStringLiteral("WWW")); }},
                     {[&] { return box->toPlainText() == QStringLiteral("WWW"); }, [] {}}},
                    OutputSteps(form, [&] { return form.Toolbar()->CopyToolStripMenuItem(); })}));
    ASSERT_EQ(result, DialogResult::OK);
    const QImage read = ClipboardImageOfAnotherProgram();
    ASSERT_EQ(read.size(), expected.size());
    // With RGB32 each pixel value has full alpha, whatever format the PNG was decoded to.
    const QImage got = read.convertToFormat(QImage::Format_RGB32);
    const QRect inResult = textArea.translated(-selection.topLeft());
    // Red is the colour a newly chosen tool starts with. The limits are wide because antialiased
    // edges mix it with the pattern. Outside the text area each pixel must match exactly, which
    // would also show a selection frame or grips painted into the copy.
    int red = 0, changedOutside = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb p = got.pixel(x, y);
            if (inResult.contains(x, y))
                red += qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80;
            else
                changedOutside += p != expected.pixel(x, y);
        }
    EXPECT_GT(red, 50) << "the typed text is not in the copy";
    EXPECT_EQ(changedOutside, 0);
}

// The save dialog is typed into and confirmed with Return; it opens above the overlay.
TEST_F(ScreenClipFormOutputsX11, SaveThroughTheDialogWritesTheTypedFile) {
    // Must exist before the third case, whose path runs through this file as if it were a folder.
    QFile regular(dir.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    struct Case {
        const char* typed;
        const char* written; // nothing: the save fails
    };
    const Case cases[] = {
        {"clip.bmp", "clip.bmp"},
        {"noext", "noext.png"},
        // Under a regular file no folder can be made, not even by root.
        {"plain.txt/clip.png", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The recorders belong to the fixture and all cases run in one test, so what the case
        // before left is cleared by hand.
        messages.shown.clear();
        shownInFolder.clear();
        const QString typed = dir.filePath(QLatin1String(c.typed));
        ShowPattern(pattern);
        ScreenClipForm form;
        form.SetOutputServices(Services());
        // Both are set by the condition of the first dialog step and used by the steps after it,
        // while the dialog is open.
        QFileDialog* dialog = nullptr;
        QLineEdit* nameBox = nullptr;
        std::vector<Step> dialogSteps = {
            {[&] {
                 // The cast gives null while the editor itself is the active modal widget, so the
                 // condition stays false until a file dialog is up with the focus in one of its
                 // own line edits.
                 dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                 nameBox = dialog ? qobject_cast<QLineEdit*>(QApplication::focusWidget()) : nullptr;
                 return dialog && dialog->isActiveWindow() && nameBox && nameBox->window() == dialog &&
                        desktop.IsViewable(std::uint32_t(dialog->winId()));
             },
             [&] {
                 EXPECT_GT(desktop.StackingIndex(std::uint32_t(dialog->winId())),
                           desktop.StackingIndex(std::uint32_t(form.winId())))
                     << "the dialog is below the overlay";
                 // The full path is typed, so the dialog's current folder does not matter. Return
                 // then waits for the whole path to stand in the box and for a completion popup to
                 // be gone, since an open popup would take the key.
                 desktop.Type(typed);
             }},
            {[&] { return nameBox->text() == typed && !QApplication::activePopupWidget(); },
             [&] { desktop.Tap(kReturn); }},
        };
        // Just the failing case has this step. A save that works closes the editor, so a step
        // waiting behind it would never be played and Run would count it as missing.
        if (!c.written)
            dialogSteps.push_back({[&] { return !messages.shown.isEmpty(); }, [&] {
                                       // The editor is still there with its capture.
                                       EXPECT_TRUE(WaitUntil([&] { return !QApplication::activeModalWidget() ||
                                                                          QApplication::activeModalWidget() == &form; }));
                                       EXPECT_TRUE(form.isVisible());
                                       EXPECT_TRUE(form.HasSelection());
                                       // A failed save leaves the editor open, so this step has to
                                       // end ShowDialog, with Cancel as the result.
                                       form.CancelAndClose();
                                   }});
        const DialogResult result =
            Run(form, Join({SelectSteps(form), OutputSteps(form, [&] { return form.Toolbar()->SaveMenuItem(); }),
                            std::move(dialogSteps)}));
        if (!c.written) {
            EXPECT_EQ(result, DialogResult::Cancel);
            ASSERT_EQ(messages.shown.size(), 1);
            EXPECT_EQ(messages.shown[0].kind, QStringLiteral("error"));
            EXPECT_TRUE(shownInFolder.isEmpty());
            EXPECT_FALSE(QFileInfo::exists(typed));
            continue;
        }
        EXPECT_EQ(result, DialogResult::OK);
        const QString written = dir.filePath(QLatin1String(c.written));
        EXPECT_TRUE(messages.shown.isEmpty());
        // The settled name is what counts: for the typed noext, the file manager must be given
        // noext.png, and that file must exist.
        EXPECT_EQ(shownInFolder, QStringList{written});
        const QImage decoded(written);
        ASSERT_FALSE(decoded.isNull()) << c.written;
        // An exact comparison works because the cases write BMP and PNG, which lose nothing.
        EXPECT_EQ(DifferingPixels(expected, decoded), 0);
    }
}

// The stand-ins record what they were given: one argument per path, an existing image file.
TEST_F(ScreenClipFormOutputsX11, MailAndEditOutputsHandTheImageToTheirPrograms) {
    struct Case {
        const char* program;
        // A pointer to the toolbar's getter rather than an action, because each case builds a new
        // form with a toolbar of its own.
        QAction* (capture::DrawToolbar::*item)() const;
        bool attach;
    };
    const Case cases[] = {
        {"xdg-email", &capture::DrawToolbar::ToolStripMenuItemSendEmail, true},
        {ClipOutputs::PaintProgram, &capture::DrawToolbar::EditInPaintToolStripMenuItem, false},
        {ClipOutputs::ImageEditorProgram, &capture::DrawToolbar::ToolStripMenuItemEditInEditor, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        // New for each case, so the runs counted below are this case's alone.
        RecordingPrograms programs;
        programs.Add(QLatin1String(c.program));
        ShowPattern(pattern);
        ScreenClipForm form;
        form.SetOutputServices(Services());
        const DialogResult result = Run(
            form, Join({SelectSteps(form), OutputSteps(form, [&] { return (form.Toolbar()->*c.item)(); })}));
        EXPECT_EQ(result, DialogResult::OK);
        EXPECT_TRUE(messages.shown.isEmpty());
        const auto runs = programs.WaitForRuns(QLatin1String(c.program));
        ASSERT_EQ(runs.size(), 1);
        const QStringList expectedFlags = c.attach ? QStringList{QStringLiteral("--attach")} : QStringList{};
        // The mail program gets two arguments, --attach and the path; the others get the path
        // alone. The size is asserted first because the lines below take the first and last
        // argument.
        ASSERT_EQ(runs[0].arguments.size(), expectedFlags.size() + 1);
        EXPECT_EQ(runs[0].arguments.mid(0, expectedFlags.size()), expectedFlags);
        EXPECT_TRUE(runs[0].existed.back()) << "no image file there while the program ran";
        const QString path = runs[0].arguments.back();
        EXPECT_TRUE(QFileInfo(path).isAbsolute());
        // A quote here would mean the path was quoted as for a shell, and the program would look
        // for a file with the quotes in its name.
        EXPECT_FALSE(path.contains(QLatin1Char('"')) || path.contains(QLatin1Char('\'')));
        EXPECT_EQ(DifferingPixels(expected, QImage(path)), 0);
        // The image is still there after the editor has closed, so the test removes it.
        QFile::remove(path);
    }
}

// A mail program that cannot be started must give one error message and keep the selection, so
// that the user can choose another output. The last step closes the editor because nothing else
// would end ShowDialog.
TEST_F(ScreenClipFormOutputsX11, WithoutAMailProgramTheUserIsToldAndTheEditorStays) {
    RecordingPrograms nothingInstalled(false);
    ScreenClipForm form;
    form.SetOutputServices(Services());
    const DialogResult result =
        Run(form, Join({SelectSteps(form),
                        OutputSteps(form, [&] { return form.Toolbar()->ToolStripMenuItemSendEmail(); }),
                        {{[&] { return !messages.shown.isEmpty(); }, [&] {
                              EXPECT_TRUE(form.isVisible());
                              EXPECT_TRUE(form.HasSelection());
                              form.CancelAndClose();
                          }}}}));
    EXPECT_EQ(result, DialogResult::Cancel);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("error"));
}

} // namespace
