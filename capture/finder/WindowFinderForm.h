#pragma once

#include "capture/native/Win32.h"
#include "platform/forms/Form.h"

#include <QCursor>
#include <QImage>

class QLabel;
class QLineEdit;
class QPushButton;

namespace capture {

// A small dialog for picking any window by pointing at it: the user drags the finder icon over
// the screen, the window under the pointer is marked and described, and Capture grabs the window
// last pointed at. Ends with OK after a capture, with Cancel otherwise.
class WindowFinderForm : public platform::forms::Form {
    Q_OBJECT

public:
    // How the receiver of a capture shows the image: centred.
    static constexpr int kCenterImage = 3;

    WindowFinderForm();
    ~WindowFinderForm() override;

    // The image of the last capture; null until one succeeds. It belongs to whoever reads it.
    QImage CapturedImage;

    [[nodiscard]] bool IsSearching() const { return isSearching; }
    [[nodiscard]] Win32::HWND SelectedWindow() const { return selectedWindow; }
    [[nodiscard]] QLabel* FinderPictureBox() const { return finderPictureBox; }
    [[nodiscard]] QPushButton* CaptureButton() const { return captureButton; }
    [[nodiscard]] QPushButton* CancelButton() const { return cancelButton; }
    [[nodiscard]] QLineEdit* CaptionTextBox() const { return captionTextBox; }
    [[nodiscard]] QLineEdit* RectangleTextBox() const { return rectangleTextBox; }

    // The rectangle text: size, then the corners.
    [[nodiscard]] static QString RectangleText(const Win32::RECT& r);

    // One step of the search as a pointer move to the screen point would make it.
    void TrackAt(QPoint screenPoint);

signals:
    // Once for each successful capture, before the dialog closes.
    void ImageCaptured(const QImage& image, bool autoDecideOnSizing, int manualSizeMode);

protected:
    virtual void OnImageCaptured(const QImage& image);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void OnClosed() override;

private:
    void InitializeComponent();
    void StartSearch();
    void EndSearch();
    void Capture();
    void CancelAndClose();

    bool isSearching = false;
    QImage finderHomeImage;
    QImage finderGoneImage;
    QCursor savedCursor;
    QCursor finderCursor;
    Win32::HWND lastHighlightedWindow = 0;

    QPushButton* cancelButton = nullptr;
    QPushButton* captureButton = nullptr;
    QLabel* finderPictureBox = nullptr;
    QLabel* finderLabel = nullptr;
    QLabel* instructionLabel = nullptr;
    QLineEdit* rectangleTextBox = nullptr;
    QLabel* rectangleLabel = nullptr;
    QLabel* captionLabel = nullptr;
    QLineEdit* captionTextBox = nullptr;

    Win32::HWND selectedWindow = 0;
};

} // namespace capture
