#include "capture/editor/ClipOutputs.h"

#include "capture/Resources.h"
#include "capture/Settings.h"
#include "capture/ShutterSound.h"
#include "capture/editor/SaveFileName.h"
#include "platform/drawing/ImageHelper.h"
#include "platform/forms/MessageHelper.h"
#include "platform/system/ExplorerService.h"
#include "platform/system/TempFile.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QStandardPaths>

namespace capture {

using platform::drawing::ImageFormat;
using platform::drawing::ImageFormats;
using platform::drawing::ImageHelper;

namespace {

// PNG keeps the alpha of an ellipse's corners and loses nothing.
constexpr ImageFormat kTempFormat = ImageFormat::Png;

} // namespace

ClipOutputs::ClipOutputs(QWidget* parent, std::function<bool()> hasSelection, std::function<QImage()> render)
    : ClipOutputs(parent, std::move(hasSelection), std::move(render), Services{}) {}

ClipOutputs::ClipOutputs(QWidget* parent, std::function<bool()> hasSelection, std::function<QImage()> render,
                         Services services)
    : parent_(parent), hasSelection_(std::move(hasSelection)), render_(std::move(render)),
      services_(std::move(services)) {
    if (!services_.askSaveFileName)
        services_.askSaveFileName = &ClipOutputs::AskSaveFileName;
    if (!services_.showFileInFolder)
        services_.showFileInFolder = [](const QString& path) {
            return platform::system::ExplorerService().ShowFileInFolder(path);
        };
}

QStringList ClipOutputs::SaveFilters() {
    return SaveFileName::Filters();
}

std::optional<ClipOutputs::SaveChoice> ClipOutputs::AskSaveFileName(QWidget* parent) {
    // The desktop's own dialog would be a separate process, stacked below the overlay; ours is a
    // window of this program, which the overlay keeps above itself.
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog would ask about the name as typed, not the one written once the chosen type's
    // extension is added: Save asks about that one itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(SaveFilters());
    // Without a pictures folder the dialog would open wherever the program was started, and the
    // same name would go to another folder at each save: the home folder instead.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    dialog.setDirectory(QFileInfo(pictures).isDir() ? pictures : QDir::homePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return SaveChoice{dialog.selectedFiles().front(), dialog.selectedNameFilter()};
}

QImage ClipOutputs::ForFormat(const QImage& image, ImageFormat format) {
    const bool keepsAlpha = format == ImageFormat::Png || format == ImageFormat::Gif;
    if (keepsAlpha || !image.hasAlphaChannel())
        return image;
    // Without this the encoders drop alpha from premultiplied pixels, leaving black.
    QImage flat(image.size(), QImage::Format_RGB32);
    if (flat.isNull())
        return image;
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(QPoint(0, 0), image);
    return flat;
}

QImage ClipOutputs::Render() const {
    QImage result = render_();
    // Without a selection there is nothing to output; with one, only a result too large for the
    // memory left gives no image, and the user would otherwise see nothing happen.
    if (result.isNull() && hasSelection_())
        ShowError(QObject::tr("The capture could not be made into an image: not enough memory."));
    return result;
}

bool ClipOutputs::Copy() const {
    const QImage result = Render();
    if (result.isNull())
        return false;
    QGuiApplication::clipboard()->setImage(result);
    return AfterOutputAction();
}

bool ClipOutputs::Save() const {
    if (!hasSelection_()) {
        Messages().Info(Resources::SelectImageFirst(), Resources::ScreenClip(), parent_);
        return false;
    }
    const std::optional<SaveChoice> choice = services_.askSaveFileName(parent_);
    if (!choice)
        return false;
    const std::optional<QString> settled =
        SaveFileName::Confirm(choice->fileName, choice->selectedFilter, Messages(), parent_);
    if (!settled)
        return false;
    const QString& path = *settled;
    const QImage result = Render();
    if (result.isNull())
        return false;
    const std::optional<ImageFormat> format = ImageFormats::FromFileName(path);
    const platform::Status saved = format ? ImageHelper::Save(ForFormat(result, *format), path, *format, -1)
                                          : ImageHelper::Save(result, path, -1);
    if (!saved) {
        ShowError(QObject::tr("The image was not saved.\n\n%1").arg(saved.message()));
        return false;
    }
    if (CurrentSettings().OpenFolderAfterSave() && !services_.showFileInFolder(path))
        Messages().Info(QObject::tr("The image was saved as %1, but no file manager could show it.")
                            .arg(QDir::toNativeSeparators(path)),
                        Resources::ScreenClip(), parent_);
    return AfterOutputAction();
}

bool ClipOutputs::SendEmail() const {
    const QImage result = Render();
    if (result.isNull())
        return false;
    std::optional<platform::system::TempFile> file = WriteTempFile(result);
    if (!file)
        return false;
    if (!services_.mail.SendMail({file->FullPath()}, parent_)) {
        ShowError(QObject::tr("No mail program could be started. Set up a mail program for your desktop, "
                              "or save the image and attach it to a message yourself."));
        return false;
    }
    // The mail program reads the file after this returns, perhaps much later; a later start of
    // this program removes it once it is old.
    file->SetAutoDelete(false);
    return AfterOutputAction();
}

bool ClipOutputs::EditInPaint() const {
    return EditIn(QLatin1String(PaintProgram));
}

bool ClipOutputs::EditInEditor() const {
    return EditIn(QLatin1String(ImageEditorProgram));
}

bool ClipOutputs::EditIn(const QString& program) const {
    const QImage result = Render();
    if (result.isNull())
        return false;
    const std::optional<QString> path = SaveToTempFile(result);
    if (!path)
        return false;
    // A program that is not installed ends the output silently; the file stays, as it would for
    // a program that started.
    if (!services_.launcher.TryStart(program, {*path}))
        return false;
    return AfterOutputAction();
}

std::optional<platform::system::TempFile> ClipOutputs::WriteTempFile(const QImage& image) const {
    QString error;
    std::optional<platform::system::TempFile> file =
        platform::system::TempFile::Create(ImageFormats::Extension(kTempFormat), &error);
    if (file) {
        const platform::Status saved = ImageHelper::Save(image, *file, kTempFormat, -1);
        if (saved)
            return file;
        error = saved.message();
    }
    ShowError(QObject::tr("The image could not be put into a temporary file.\n\n%1").arg(error));
    return std::nullopt;
}

std::optional<QString> ClipOutputs::SaveToTempFile(const QImage& image) const {
    std::optional<platform::system::TempFile> file = WriteTempFile(image);
    if (!file)
        return std::nullopt;
    file->SetAutoDelete(false);
    return file->FullPath();
}

bool ClipOutputs::AfterOutputAction() const {
    return CurrentSettings().AutoExitAfterAction();
}

void ClipOutputs::PlayShutterSound(const Settings& settings) {
    if (settings.PlaySound())
        ShutterSound::Play();
}

void ClipOutputs::PlayShutterSound() {
    PlayShutterSound(Settings::Default());
}

void ClipOutputs::ShowError(const QString& text) const {
    Messages().Error(text, Resources::ScreenClip(), parent_);
}

Settings& ClipOutputs::CurrentSettings() const {
    return services_.settings ? *services_.settings : Settings::Default();
}

platform::forms::MessageHelper& ClipOutputs::Messages() const {
    return services_.messages ? *services_.messages : platform::forms::MessageHelper::Default();
}

} // namespace capture
