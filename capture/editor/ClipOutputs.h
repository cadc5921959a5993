#pragma once

#include "platform/drawing/ImageFormats.h"
#include "platform/system/MailService.h"
#include "platform/system/ProgramLauncher.h"
#include "platform/system/TempFile.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace platform::forms {
class MessageHelper;
}

namespace capture {

class Settings;

// The region editor's outputs of its result: clipboard, image file, e-mail, and the outside paint
// program and image editor. Each output returns true when the editor should now close with OK
// (AutoExitAfterAction after a successful output); a failure is told to the user and keeps the
// editor open with its capture.
class ClipOutputs {
public:
    // The outside programs of the two edit outputs, found on PATH.
    static constexpr const char* PaintProgram = "pinta";
    static constexpr const char* ImageEditorProgram = "gimp";

    // What the save dialog returned: the file name and the filter the user had chosen.
    struct SaveChoice {
        QString fileName;
        QString selectedFilter;
    };
    // Asks for the file to save to; nothing when the user cancels.
    using SaveFileNameAsker = std::function<std::optional<SaveChoice>(QWidget* parent)>;
    // Shows the file in the user's file manager; false when nothing could show it.
    using FolderShower = std::function<bool(const QString& path)>;

    // The desktop behind the outputs. Empty members take the real services.
    struct Services {
        SaveFileNameAsker askSaveFileName;
        FolderShower showFileInFolder;
        platform::forms::MessageHelper* messages = nullptr;
        Settings* settings = nullptr;
        platform::system::ProgramLauncher launcher;
        platform::system::MailService mail;
    };

    // hasSelection tells whether there is anything to output; render renders the result afresh
    // (the editor's RenderResult, which also keeps it as its Image) and gives a null image when
    // there is no selection. Dialogs and messages open above parent.
    ClipOutputs(QWidget* parent, std::function<bool()> hasSelection, std::function<QImage()> render);
    ClipOutputs(QWidget* parent, std::function<bool()> hasSelection, std::function<QImage()> render,
                Services services);

    // The save dialog's filters, in the order shown: PNG (the default), JPEG, BMP, GIF.
    static QStringList SaveFilters();
    // The non-native save dialog with SaveFilters, parented to the editor; being a window of
    // this program, it is stacked above the overlay.
    static std::optional<SaveChoice> AskSaveFileName(QWidget* parent);
    // The image as it goes into a file of the format: formats without alpha get the transparent
    // parts (an ellipse's corners, the desktop's outside) on white instead of black.
    static QImage ForFormat(const QImage& image, platform::drawing::ImageFormat format);

    [[nodiscard]] bool Copy() const;
    [[nodiscard]] bool Save() const;
    [[nodiscard]] bool SendEmail() const;
    [[nodiscard]] bool EditInPaint() const;
    [[nodiscard]] bool EditInEditor() const;
    // Whether an output that succeeded closes the editor.
    [[nodiscard]] bool AfterOutputAction() const;

    // The shutter sound, unless PlaySound is off; returns at once.
    static void PlayShutterSound(const Settings& settings);
    static void PlayShutterSound();

private:
    // The result rendered afresh; null when there is nothing to output, after telling the user
    // when there was a selection.
    QImage Render() const;
    bool EditIn(const QString& program) const;
    // The image in a new temporary PNG file that outlives the editor, for another program; its
    // path, or nothing after the user has been told why it could not be written.
    std::optional<QString> SaveToTempFile(const QImage& image) const;
    // A new temporary PNG file holding the image, deleted with the object unless told otherwise;
    // nothing after the user has been told why it could not be written.
    std::optional<platform::system::TempFile> WriteTempFile(const QImage& image) const;
    void ShowError(const QString& text) const;
    Settings& CurrentSettings() const;
    platform::forms::MessageHelper& Messages() const;

    QWidget* parent_;
    std::function<bool()> hasSelection_;
    std::function<QImage()> render_;
    Services services_;
};

} // namespace capture
