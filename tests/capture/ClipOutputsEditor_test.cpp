// The outputs as the region editor runs them: what a selection, the settings and the current
// shapes make of each output, and what the editor's Image is afterwards.
#include "ScreenClipFormTestSupport.h"

#include "capture/Settings.h"
#include "capture/editor/ClipOutputs.h"
#include "capture/editor/TextInputBox.h"
#include "capture/shapes/RectangleShape.h"
#include "capture/shapes/ShapeHistory.h"
#include "capture/shapes/TextShape.h"
#include "platform/x11/ScreenCapture.h"
#include "tests/capture/ClipOutputsTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace capture;
using platform::forms::DialogResult;
using platform::x11::Monitor;
using platform::x11::ScreenCapture;

namespace {

constexpr QSize kDesktop(800, 600);
const QColor kScreen(30, 160, 90);
const QRect kSelection(100, 100, 300, 200);

// Runs a real editor on a pretend monitor with a flat screenshot, temporary settings, recorded
// messages and a fixed file name, so no dialog needs answering and any colour other than kScreen
// comes from a shape.
class ClipOutputsEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The override is shared by all users of ScreenCapture, so it is set before the editor is
        // built and lifted again in TearDown.
        ScreenCapture::SetMonitorsForTesting(QList<Monitor>{{QRect(QPoint(0, 0), kDesktop), QRect(QPoint(0, 0), kDesktop), true}});
        settings = std::make_unique<Settings>(dir.filePath(QStringLiteral("capture.ini")));
        form = std::make_unique<ScreenClipForm>();
        form->screenImage.fill(kScreen);
        ClipOutputs::Services services;
        // The services hold plain pointers into the fixture, and the save callback captures it.
        // The form must therefore go first, which both TearDown and the order of the members
        // ensure.
        services.messages = &messages;
        services.settings = settings.get();
        services.askSaveFileName = [this](QWidget*) {
            return std::optional<ClipOutputs::SaveChoice>(
                ClipOutputs::SaveChoice{dir.filePath(QStringLiteral("saved.png")), ClipOutputs::SaveFilters()[0]});
        };
        services.showFileInFolder = [](const QString&) { return true; };
        form->SetOutputServices(std::move(services));
        form->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        form.reset();
        ScreenCapture::SetMonitorsForTesting(std::nullopt);
    }

    void Mouse(QEvent::Type type, QPoint p) {
        QMouseEvent event(type, p, form->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so tests can check the editor right after a
        // gesture without waiting.
        QCoreApplication::sendEvent(form.get(), &event);
    }
    void Drag(QPoint from, QPoint to) {
        Mouse(QEvent::MouseMove, from);
        Mouse(QEvent::MouseButtonPress, from);
        Mouse(QEvent::MouseMove, (from + to) / 2);
        Mouse(QEvent::MouseMove, to);
        Mouse(QEvent::MouseButtonRelease, to);
    }
    void Select() {
        // Released at (400, 300), one past the selection's last pixel (399, 299), which yields
        // exactly 300 by 200.
        Drag(kSelection.topLeft(), kSelection.topLeft() + QPoint(kSelection.width(), kSelection.height()));
        ASSERT_EQ(form->SelectionRectangle(), kSelection);
    }
    // Puts the shape straight into the history, so tests depend neither on the drawing tool nor on
    // its current colour and line width.
    void AddFrame(const QRect& r, const QColor& color) {
        auto frame = std::make_unique<RectangleShape>();
        frame->Setup(r, color, 4);
        form->GetShapeHistory().Add(std::move(frame));
    }
    QAction* ContextEntry(const char* name) const {
        for (QAction* action : form->ContextMenu()->actions())
            if (action->objectName() == QLatin1String(name))
                return action;
        return nullptr;
    }
    static QImage Clipboard() { return QGuiApplication::clipboard()->image(); }
    // The colour of a result pixel at a client point.
    static QRgb At(const QImage& result, QPoint client) { return result.pixel(client - kSelection.topLeft()) | 0xff000000; }

    // Declared first and so destroyed last: the folder is deleted after the settings and the form
    // that use paths in it.
    QTemporaryDir dir;
    std::unique_ptr<Settings> settings;
    outputs_test::RecordingMessages messages;
    std::unique_ptr<ScreenClipForm> form;
};

TEST_F(ClipOutputsEditorTest, WithoutASelectionOnlySaveSpeaksAndAcceptCancels) {
    QGuiApplication::clipboard()->clear();
    // Without a selection these four outputs neither close the editor, nor produce an image, nor
    // show a message; the checks after the loop cover the clipboard and the messages for all of
    // them.
    for (QAction* output : {form->Toolbar()->CopyToolStripMenuItem(), form->Toolbar()->ToolStripMenuItemSendEmail(),
                            form->Toolbar()->EditInPaintToolStripMenuItem(),
                            form->Toolbar()->ToolStripMenuItemEditInEditor()}) {
        SCOPED_TRACE(output->objectName().toStdString());
        output->trigger();
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->Image().isNull());
    }
    EXPECT_TRUE(Clipboard().isNull());
    EXPECT_TRUE(messages.shown.isEmpty());

    form->Toolbar()->SaveMenuItem()->trigger();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Please select Image first"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Screen Clip"));
    EXPECT_TRUE(form->isVisible());

    ContextEntry("acceptMenuItem")->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->DialogResult(), DialogResult::Cancel);
    EXPECT_TRUE(form->Image().isNull());
}

// With AutoExitAfterAction off the editor stays, and every output renders the shapes it has now.
TEST_F(ClipOutputsEditorTest, RepeatedOutputsEachRenderTheCurrentShapes) {
    settings->SetAutoExitAfterAction(false);
    Select();
    // Lies on the top edge of the frame added below, whose line is 4 wide around y 150. The other
    // sample point, (300, 250), is inside the selection but clear of the frame.
    const QPoint onFrame(200, 151);
    form->Toolbar()->CopyToolStripMenuItem()->trigger();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(At(Clipboard(), onFrame), kScreen.rgb());

    AddFrame(QRect(150, 150, 100, 80), Qt::red);
    form->Toolbar()->CopyToolStripMenuItem()->trigger();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(At(Clipboard(), onFrame), qRgb(255, 0, 0));
    EXPECT_EQ(At(form->Image(), onFrame), qRgb(255, 0, 0));

    // The blue frame takes the very place of the red one, so an output that reused an earlier
    // rendering would still show red at this point.
    form->GetShapeHistory().Undo();
    AddFrame(QRect(150, 150, 100, 80), Qt::blue);
    form->Toolbar()->SaveMenuItem()->trigger();
    ASSERT_TRUE(form->isVisible());
    const QImage saved(dir.filePath(QStringLiteral("saved.png")));
    ASSERT_EQ(saved.size(), kSelection.size());
    EXPECT_EQ(At(saved, onFrame), qRgb(0, 0, 255));
    EXPECT_EQ(At(saved, {300, 250}), kScreen.rgb());
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A text box still open when an output runs is left as it is: its text is not in the result and
// can still be finished.
TEST_F(ClipOutputsEditorTest, OpenTextBoxStaysOpenAndOutOfTheResult) {
    settings->SetAutoExitAfterAction(false);
    Select();
    // The tool is chosen after selecting, so the next drag opens a text box inside the selection
    // instead of starting a new selection.
    capture::testing::ChooseTool(*form, DrawStyle::Text);
    Drag({120, 120}, {380, 280});
    ASSERT_TRUE(form->TextBox()->isVisible());
    form->TextBox()->setPlainText(QStringLiteral("WWWWWWWW"));
    form->Toolbar()->CopyToolStripMenuItem()->trigger();
    const QImage copied = Clipboard();
    ASSERT_EQ(copied.size(), kSelection.size());
    int other = 0;
    // In RGB32 each pixel reads back with alpha 255, as kScreen.rgb() has, so a difference counted
    // here is one of colour.
    const QImage flat = copied.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x)
            other += flat.pixel(x, y) != kScreen.rgb();
    EXPECT_EQ(other, 0) << "the pending text or its frame is in the result";
    EXPECT_TRUE(form->TextBox()->isVisible());
    EXPECT_EQ(form->TextBox()->toPlainText(), QStringLiteral("WWWWWWWW"));
}

// The result belongs to whoever reads Image: it outlives the editor.
TEST_F(ClipOutputsEditorTest, ImageOfTheOutputSurvivesTheEditor) {
    Select();
    AddFrame(QRect(150, 150, 100, 80), Qt::red);
    // AutoExitAfterAction is left at its default in this test, and the copy closes the editor with
    // OK.
    form->Toolbar()->CopyToolStripMenuItem()->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->DialogResult(), DialogResult::OK);
    // QImage copies share their data by reference count, so the pixels stay valid without the form
    // as long as they do not wrap a buffer that the form owns. The checks after the reset would
    // read such a buffer.
    const QImage kept = form->Image();
    form.reset();
    ASSERT_EQ(kept.size(), kSelection.size());
    EXPECT_EQ(At(kept, {200, 151}), qRgb(255, 0, 0));
    EXPECT_EQ(At(kept, {300, 250}), kScreen.rgb());
}

} // namespace
