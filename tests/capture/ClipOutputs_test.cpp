/*
 * Drives saving, copying, mailing and external editing of a captured clip through a recording
 * host, and checks both the return value and the side effects. A true return means the editor
 * should close; false keeps it open. Most tests set the host's fields first, call one output, then
 * read back the file, clipboard, messages or recorded program runs. The last two tests open the
 * actual save dialog and answer it from a callback installed beforehand, because the dialog call
 * blocks.
 */
#include "capture/editor/ClipOutputs.h"

#include "capture/editor/ResultRenderer.h"
#include "capture/shapes/ShapeHistory.h"
#include "tests/capture/ClipOutputsTestSupport.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingPrograms.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

using capture::ClipOutputs;
using outputs_test::Host;
using testing_support::RecordingPrograms;

namespace {

// The filters are taken by position, so reordering the list returned by SaveFilters breaks the
// tests that pair a filter with a format.
const QString kPng = ClipOutputs::SaveFilters()[0];
const QString kJpeg = ClipOutputs::SaveFilters()[1];
const QString kBmp = ClipOutputs::SaveFilters()[2];
const QString kGif = ClipOutputs::SaveFilters()[3];

// Compares the colour channels one by one and ignores alpha, which callers check themselves. With
// tolerance 8, a red of 20 matches 28 but not 29.
bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Renders a 100 x 60 elliptical selection from a plain red screenshot. In the result (50, 30) is
// the centre and keeps the red, while the corners lie outside the ellipse and are transparent.
QImage EllipseResult() {
    QImage screenshot(120, 80, QImage::Format_RGB32);
    screenshot.fill(QColor(200, 30, 30));
    return capture::ResultRenderer::RenderResult(screenshot, screenshot.size(), QRect(10, 10, 100, 60),
                                                 capture::CaptureShapes::Ellipse, capture::ShapeHistory());
}

} // namespace

TEST(ClipOutputs, SaveWritesEachFormatByItsExtensionAndShowsTheFile) {
    struct Case {
        QString filter;
        QString name;
        QByteArray format;
        int tolerance;
    };
    // JPEG is lossy and gets a tolerance. The others must match exactly, GIF included, because the
    // host's picture is a single colour and loses nothing in a palette.
    const Case cases[] = {
        {kPng, QStringLiteral("clip.png"), "png", 0},
        {kJpeg, QStringLiteral("clip.jpg"), "jpeg", 8},
        {kBmp, QStringLiteral("clip.bmp"), "bmp", 0},
        {kGif, QStringLiteral("clip.gif"), "gif", 0},
        // The extension decides, whatever filter was chosen.
        {kPng, QStringLiteral("other.JPEG"), "jpeg", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        Host host;
        const QString path = host.dir.filePath(c.name);
        host.choice = ClipOutputs::SaveChoice{path, c.filter};
        // The settings file starts out absent in a fresh folder, so this also pins the defaults:
        // close after an action and show the folder.
        EXPECT_TRUE(host.Outputs().Save()) << "closes with AutoExitAfterAction";
        EXPECT_EQ(host.renders, 1);
        EXPECT_TRUE(host.messages.shown.isEmpty());
        QImageReader reader(path);
        // The format has to be asked before read(): once the image has been read, the reader may
        // report an empty format.
        EXPECT_EQ(reader.format(), c.format);
        const QImage decoded = reader.read();
        // A failed decode gives a null image, so the size is asserted before any pixel is read.
        ASSERT_EQ(decoded.size(), host.image.size());
        EXPECT_TRUE(Near(decoded.pixel(30, 20), host.image.pixel(30, 20), c.tolerance));
        EXPECT_EQ(host.shownInFolder, QStringList{path});
    }
}

// The typed name "clip" with the JPEG filter becomes "clip.jpg". The folder is also shown for that
// final name, and no file is left under the bare one.
TEST(ClipOutputs, FileNameWithoutAnImageExtensionGetsTheChosenFiltersOne) {
    Host host;
    host.choice = ClipOutputs::SaveChoice{host.dir.filePath(QStringLiteral("clip")), kJpeg};
    EXPECT_TRUE(host.Outputs().Save());
    EXPECT_FALSE(QFile::exists(host.dir.filePath(QStringLiteral("clip"))));
    EXPECT_EQ(QImageReader(host.dir.filePath(QStringLiteral("clip.jpg"))).format(), QByteArray("jpeg"));
    EXPECT_EQ(host.shownInFolder, QStringList{host.dir.filePath(QStringLiteral("clip.jpg"))});
}

// The question is about the name that is written, and nothing is written without a yes.
TEST(ClipOutputs, SaveAsksBeforeReplacingTheFileItWouldWrite) {
    struct Case {
        QString existing;
        QString typed;
        bool replace;
    };
    // Dots inside a name are not taken for an image extension: "shot 2024.05.01" ends in ".01", so
    // ".png" is added to the whole name rather than replacing the end. A trailing dot is not
    // doubled: "clip." becomes "clip.png".
    const Case cases[] = {
        {QStringLiteral("shot 2024.05.01.png"), QStringLiteral("shot 2024.05.01"), false},
        {QStringLiteral("notes.v2.png"), QStringLiteral("notes.v2"), false},
        {QStringLiteral("clip.png"), QStringLiteral("clip."), false},
        {QStringLiteral("clip.png"), QStringLiteral("clip.png"), false},
        {QStringLiteral("shot 2024.05.01.png"), QStringLiteral("shot 2024.05.01"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.typed + (c.replace ? " (yes)" : " (no)")).toStdString());
        Host host;
        host.messages.confirmAnswer = c.replace;
        const QString existing = host.dir.filePath(c.existing);
        {
            QFile file(existing);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        host.choice = ClipOutputs::SaveChoice{host.dir.filePath(c.typed), kPng};
        // Refusing to replace counts as not saved, so the editor stays open.
        EXPECT_EQ(host.Outputs().Save(), c.replace);
        ASSERT_EQ(host.messages.shown.size(), 1);
        EXPECT_EQ(host.messages.shown[0].kind, QStringLiteral("confirm"));
        // The question has to show the completed name, with the extension the user did not type,
        // in the platform's own path style.
        EXPECT_TRUE(host.messages.shown[0].text.contains(QDir::toNativeSeparators(existing)))
            << host.messages.shown[0].text.toStdString();
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        if (c.replace)
            EXPECT_EQ(QImageReader(existing).format(), QByteArray("png"));
        else
            EXPECT_EQ(file.readAll(), QByteArray("kept"));
        // Comparing the whole listing also catches a leftover temporary file or a second copy
        // under a slightly different name.
        EXPECT_EQ(QDir(host.dir.path()).entryList(QDir::Files), QStringList{c.existing})
            << "no other file written";
    }
}

// JPEG and BMP must come out with the transparent corners turned white and opaque, while PNG and
// GIF keep them transparent.
TEST(ClipOutputs, EllipseCornersAreWhiteInFormatsWithoutAlpha) {
    const QImage ellipse = EllipseResult();
    // Guards the premise: if the corner were opaque already, the checks below would say nothing
    // about how transparency is handled.
    ASSERT_EQ(qAlpha(ellipse.pixel(0, 0)), 0);
    struct Case {
        QString name;
        bool transparent;
        int tolerance;
    };
    const Case cases[] = {
        {QStringLiteral("e.jpg"), false, 16},
        {QStringLiteral("e.bmp"), false, 0},
        {QStringLiteral("e.png"), true, 0},
        {QStringLiteral("e.gif"), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        Host host;
        host.image = ellipse;
        const QString path = host.dir.filePath(c.name);
        // The filter is PNG for every case, as the extension in the name settles the format.
        host.choice = ClipOutputs::SaveChoice{path, kPng};
        EXPECT_TRUE(host.Outputs().Save());
        const QImage decoded(path);
        ASSERT_FALSE(decoded.isNull());
        // The pixel at (1, 1) is well outside the ellipse: measured from the centre in half-axes
        // it is about (-0.97, -0.95), whose squares add up to roughly 1.84, above the 1 that marks
        // the edge.
        const QRgb corner = decoded.pixel(1, 1);
        if (c.transparent) {
            EXPECT_EQ(qAlpha(corner), 0);
        } else {
            EXPECT_EQ(qAlpha(corner), 255);
            EXPECT_TRUE(Near(corner, qRgb(255, 255, 255), c.tolerance)) << std::hex << corner;
        }
        EXPECT_TRUE(Near(decoded.pixel(50, 30), qRgb(200, 30, 30), c.tolerance))
            << "centre keeps the capture";
    }
}

TEST(ClipOutputs, FailedSaveTellsTheUserOpensNoFolderAndKeepsTheEditorOpen) {
    Host host;
    // The parent folder does not exist, so the file cannot be created there. Save must report that
    // rather than make the folder.
    const QString path = host.dir.filePath(QStringLiteral("missing folder/clip.png"));
    host.choice = ClipOutputs::SaveChoice{path, kPng};
    EXPECT_FALSE(host.Outputs().Save());
    ASSERT_EQ(host.messages.shown.size(), 1);
    EXPECT_EQ(host.messages.shown[0].kind, QStringLiteral("error"));
    EXPECT_EQ(host.messages.shown[0].caption, QStringLiteral("Screen Clip"));
    EXPECT_TRUE(host.messages.shown[0].text.contains(QStringLiteral("clip.png"))) << "names the file";
    EXPECT_TRUE(host.shownInFolder.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

// The two ways to give up differ: without a selection the user gets a message and no dialog, while
// cancelling the dialog is silent.
TEST(ClipOutputs, SaveWithoutSelectionOrWithCancelWritesNothing) {
    {
        SCOPED_TRACE("no selection");
        Host host;
        host.hasSelection = false;
        EXPECT_FALSE(host.Outputs().Save());
        EXPECT_EQ(host.asked, 0) << "no dialog";
        EXPECT_EQ(host.renders, 0);
        ASSERT_EQ(host.messages.shown.size(), 1);
        EXPECT_EQ(host.messages.shown[0].text, QStringLiteral("Please select Image first"));
        EXPECT_EQ(host.messages.shown[0].caption, QStringLiteral("Screen Clip"));
    }
    {
        SCOPED_TRACE("dialog cancelled");
        Host host;
        // The host's choice was never set, which the save callback hands back as a cancelled
        // dialog.
        EXPECT_FALSE(host.Outputs().Save());
        EXPECT_EQ(host.asked, 1);
        EXPECT_EQ(host.renders, 0) << "the result is rendered only after the dialog";
        EXPECT_TRUE(host.messages.shown.isEmpty());
        EXPECT_TRUE(host.shownInFolder.isEmpty());
    }
}

TEST(ClipOutputs, SettingsDecideFolderAndClosing) {
    Host host;
    host.settings->SetOpenFolderAfterSave(false);
    host.settings->SetAutoExitAfterAction(false);
    host.choice = ClipOutputs::SaveChoice{host.dir.filePath(QStringLiteral("a.png")), kPng};
    // One object is kept through the whole test to show that settings are looked up at each
    // action, not fixed at construction: the change to closing further down must reach it.
    const ClipOutputs outputs = host.Outputs();
    EXPECT_FALSE(outputs.Copy());
    EXPECT_FALSE(outputs.Save());
    // One render for Copy and one for Save; no result is reused between them.
    EXPECT_EQ(host.renders, 2) << "each output renders afresh";
    EXPECT_TRUE(QFile::exists(host.dir.filePath(QStringLiteral("a.png"))));
    EXPECT_TRUE(host.shownInFolder.isEmpty());

    host.settings->SetAutoExitAfterAction(true);
    EXPECT_TRUE(outputs.AfterOutputAction());
    EXPECT_TRUE(outputs.Copy());
}

// Showing the folder comes after the file is written, so its failure is only an information
// message and Save still returns true.
TEST(ClipOutputs, FolderThatCannotBeShownIsToldButTheSaveStands) {
    Host host;
    host.folderShows = false;
    host.choice = ClipOutputs::SaveChoice{host.dir.filePath(QStringLiteral("a.png")), kPng};
    EXPECT_TRUE(host.Outputs().Save());
    ASSERT_EQ(host.messages.shown.size(), 1);
    EXPECT_EQ(host.messages.shown[0].kind, QStringLiteral("info"));
    EXPECT_TRUE(QFile::exists(host.dir.filePath(QStringLiteral("a.png"))));
}

TEST(ClipOutputs, CopyPutsTheResultOnTheClipboard) {
    Host host;
    // A single odd pixel in an otherwise uniform picture makes a shifted or flipped copy fail,
    // which a plain fill could not reveal.
    host.image.setPixel(3, 4, qRgb(1, 2, 3));
    EXPECT_TRUE(host.Outputs().Copy());
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), host.image.size());
    EXPECT_EQ(copied.pixel(3, 4), qRgb(1, 2, 3));
    EXPECT_EQ(copied.pixel(10, 10), host.image.pixel(10, 10));
}

// Unlike Save, these outputs stay silent without a selection: no message and no program started.
TEST(ClipOutputs, WithoutSelectionOutputsDoNothing) {
    RecordingPrograms programs;
    // The programs are registered so that a start would be recorded; the empty run lists below
    // then mean that nothing was launched, not that nothing could be.
    for (const char* name : {"xdg-email", ClipOutputs::PaintProgram, ClipOutputs::ImageEditorProgram})
        programs.Add(QLatin1String(name));
    Host host;
    host.hasSelection = false;
    const ClipOutputs outputs = host.Outputs();
    EXPECT_FALSE(outputs.Copy());
    EXPECT_FALSE(outputs.SendEmail());
    EXPECT_FALSE(outputs.EditInPaint());
    EXPECT_FALSE(outputs.EditInEditor());
    EXPECT_TRUE(host.messages.shown.isEmpty());
    for (const char* name : {"xdg-email", ClipOutputs::PaintProgram, ClipOutputs::ImageEditorProgram})
        EXPECT_TRUE(programs.Runs(QLatin1String(name)).isEmpty()) << name;
}

// A selection whose result could not be rendered (no memory for it) is told, not ignored.
TEST(ClipOutputs, ResultThatCannotBeRenderedIsTold) {
    RecordingPrograms programs;
    for (const char* name : {"xdg-email", ClipOutputs::PaintProgram, ClipOutputs::ImageEditorProgram})
        programs.Add(QLatin1String(name));
    Host host;
    // The selection flag stays true while the image is null. That combination is what separates a
    // failed render from a missing selection, which gives no error on copying.
    host.image = QImage();
    // A choice is needed to get Save past its dialog to the render.
    host.choice = ClipOutputs::SaveChoice{host.dir.filePath(QStringLiteral("a.png")), kPng};
    const ClipOutputs outputs = host.Outputs();
    struct Case {
        const char* name;
        // Pointers to const member functions let one loop run all five outputs, so each of them
        // must keep this same signature.
        bool (ClipOutputs::*output)() const;
    };
    const Case cases[] = {{"copy", &ClipOutputs::Copy},
                          {"save", &ClipOutputs::Save},
                          {"mail", &ClipOutputs::SendEmail},
                          {"paint", &ClipOutputs::EditInPaint},
                          {"editor", &ClipOutputs::EditInEditor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host is shared by all cases, so earlier messages are dropped to make the count of
        // one hold for each output.
        host.messages.shown.clear();
        EXPECT_FALSE((outputs.*c.output)());
        ASSERT_EQ(host.messages.shown.size(), 1);
        EXPECT_EQ(host.messages.shown[0].kind, QStringLiteral("error"));
    }
    EXPECT_FALSE(QFile::exists(host.dir.filePath(QStringLiteral("a.png"))));
    for (const char* name : {"xdg-email", ClipOutputs::PaintProgram, ClipOutputs::ImageEditorProgram})
        EXPECT_TRUE(programs.Runs(QLatin1String(name)).isEmpty()) << name;
}

TEST(ClipOutputs, MailHandsOverAKeptPrivateTemporaryFile) {
    RecordingPrograms programs;
    programs.Add(QStringLiteral("xdg-email"));
    Host host;
    EXPECT_TRUE(host.Outputs().SendEmail());
    // The mail program is a separate process, so the test waits for its recorded run before
    // looking at the arguments.
    const auto runs = programs.WaitForRuns(QStringLiteral("xdg-email"));
    ASSERT_EQ(runs.size(), 1);
    ASSERT_EQ(runs[0].arguments.size(), 2);
    EXPECT_EQ(runs[0].arguments[0], QStringLiteral("--attach"));
    // One flag for each argument, telling whether it named an existing file when the program ran:
    // "--attach" does not, the image path does.
    EXPECT_EQ(runs[0].existed, (QList<bool>{false, true}));
    const QString path = runs[0].arguments[1];
    EXPECT_TRUE(QFile::exists(path)) << "still there for the mail program";
    const QImage decoded(path);
    ASSERT_EQ(decoded.size(), host.image.size());
    EXPECT_EQ(decoded.pixel(5, 5), host.image.pixel(5, 5));
    // The picture may hold private screen content, so its folder must be open to the owner alone.
    // Masking with 0777 drops the file type bits and leaves the permissions, which must be 0700.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The output leaves the file in place for the program that received it, so the test removes
    // it.
    QFile::remove(path);
}

TEST(ClipOutputs, NoMailProgramIsToldAndTheEditorStays) {
    // No mail program is added here, so SendEmail has nothing to start and must say so instead of
    // closing the editor.
    RecordingPrograms onlyThese(false);
    Host host;
    EXPECT_FALSE(host.Outputs().SendEmail());
    ASSERT_EQ(host.messages.shown.size(), 1);
    EXPECT_EQ(host.messages.shown[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(host.messages.shown[0].text.contains(QStringLiteral("mail")));
}

TEST(ClipOutputs, EditStartsTheProgramWithThePathAsItsOneArgument) {
    struct Case {
        const char* program;
        bool (ClipOutputs::*output)() const;
    };
    const Case cases[] = {
        {ClipOutputs::PaintProgram, &ClipOutputs::EditInPaint},
        {ClipOutputs::ImageEditorProgram, &ClipOutputs::EditInEditor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        RecordingPrograms programs;
        programs.Add(QLatin1String(c.program));
        Host host;
        // The outer parentheses are required, since a call binds tighter than the .* operator. The
        // temporary outputs object lives until the end of the full expression, so the call is made
        // on a live object.
        EXPECT_TRUE((host.Outputs().*c.output)());
        const auto runs = programs.WaitForRuns(QLatin1String(c.program));
        ASSERT_EQ(runs.size(), 1);
        ASSERT_EQ(runs[0].arguments.size(), 1);
        EXPECT_EQ(runs[0].existed, QList<bool>{true});
        const QString path = runs[0].arguments[0];
        // The path is passed as an argument of its own, not through a shell line, so quote marks
        // would become part of the file name and the program would not find it.
        EXPECT_FALSE(path.contains(QLatin1Char('"')) || path.contains(QLatin1Char('\'')));
        EXPECT_TRUE(QFileInfo(path).isAbsolute());
        EXPECT_TRUE(QFile::exists(path)) << "kept for the program";
        EXPECT_EQ(QImage(path).size(), host.image.size());
        QFile::remove(path);
    }
}

// A missing editing program gives no message, unlike a missing mail program; only the false return
// tells the caller.
TEST(ClipOutputs, MissingEditProgramEndsSilentlyAndKeepsTheEditorOpen) {
    RecordingPrograms onlyThese(false);
    Host host;
    EXPECT_FALSE(host.Outputs().EditInPaint());
    EXPECT_FALSE(host.Outputs().EditInEditor());
    // Each call renders once even though no program can be started.
    EXPECT_EQ(host.renders, 2);
    EXPECT_TRUE(host.messages.shown.isEmpty());
}

TEST(ClipOutputs, SaveDialogOpensInThePicturesFolderElseTheHomeFolder) {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // The pictures folder is looked up through both the home folder and the user's configuration,
    // so both point into a temporary home; otherwise the developer's own folders would decide the
    // outcome.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    // Started from another folder, as from a terminal or a launcher.
    QTemporaryDir startedIn;
    const QString oldCurrent = QDir::currentPath();
    // The working directory differs from both expected folders, so a dialog that merely opened in
    // the current one would fail the test.
    QDir::setCurrent(startedIn.path());
    const QString pictures = home.filePath(QStringLiteral("Pictures"));
    // The order matters: the folder made in the second round stays, so the round without it has to
    // come first.
    for (const bool hasPictures : {false, true}) {
        SCOPED_TRACE(hasPictures ? "with a pictures folder" : "without one");
        if (hasPictures)
            ASSERT_TRUE(QDir().mkpath(pictures));
        QString opened;
        // Installed before the call below, which blocks until the dialog closes. Rejecting the
        // dialog is what lets that call return, with no choice.
        testing_support::WhenModalShown([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                opened = dialog->directory().absolutePath();
                dialog->reject();
            }
        });
        QWidget editor;
        EXPECT_FALSE(ClipOutputs::AskSaveFileName(&editor));
        EXPECT_EQ(opened.toStdString(), (hasPictures ? pictures : QDir(home.path()).absolutePath()).toStdString());
    }
    // The working directory belongs to the whole process, so it is put back for later tests and
    // before the temporary folder goes away.
    QDir::setCurrent(oldCurrent);
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
}

// Checks the dialog's setup from inside the callback and then answers it as a user would: go to a
// folder, pick a filter, type a name, accept.
TEST(ClipOutputs, SaveDialogIsOursAboveTheEditorWithTheFourImageTypes) {
    QTemporaryDir dir;
    QWidget editor;
    QString parentSeen;
    QStringList filtersSeen;
    // Both flags start at the opposite of what is expected, so the test fails if the callback
    // never sees a file dialog.
    bool native = true;
    bool asksItself = true;
    testing_support::WhenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return;
        parentSeen = dialog->parentWidget() == &editor ? QStringLiteral("editor") : QStringLiteral("other");
        filtersSeen = dialog->nameFilters();
        native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        asksItself = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->setDirectory(dir.path());
        dialog->selectNameFilter(kJpeg);
        dialog->selectFile(QStringLiteral("clip"));
        static_cast<QDialog*>(dialog)->accept(); // the file dialog's own accept, through its public base
    });
    const auto choice = ClipOutputs::AskSaveFileName(&editor);
    ASSERT_TRUE(choice);
    EXPECT_EQ(parentSeen, QStringLiteral("editor"));
    EXPECT_FALSE(native);
    EXPECT_EQ(filtersSeen, ClipOutputs::SaveFilters());
    EXPECT_EQ(filtersSeen.size(), 4);
    EXPECT_EQ(choice->selectedFilter, kJpeg);
    // The name comes back as typed: Save settles the extension and asks about that name itself.
    EXPECT_EQ(choice->fileName, QDir(dir.path()).filePath(QStringLiteral("clip")));
    // The dialog must not ask about overwriting: it knows only "clip", while the file that may be
    // replaced is "clip.jpg". Asking there would name the wrong file.
    EXPECT_FALSE(asksItself);
}
