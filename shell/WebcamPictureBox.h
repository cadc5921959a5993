#pragma once

#include <QImage>
#include <QWidget>

namespace shell {

// The webcam window's picture: the image stretched over the box, or, without one, the
// background image centred.
class WebcamPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit WebcamPictureBox(QWidget* parent = nullptr);

    const QImage& Image() const { return image_; }
    void SetImage(const QImage& image);
    void SetBackgroundImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    QImage background_;
};

} // namespace shell
