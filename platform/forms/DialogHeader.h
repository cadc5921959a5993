#pragma once

#include <QPixmap>
#include <QWidget>

namespace platform::forms {

// The band at the top of a ribbon dialog: a bold title, a description below it and an image at
// the right.
class DialogHeader : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 70;

    explicit DialogHeader(QWidget* parent = nullptr);

    QString Title() const { return title_; }
    void SetTitle(const QString& title);
    QString Description() const { return description_; }
    void SetDescription(const QString& description);
    const QPixmap& Image() const { return image_; }
    void SetImage(const QPixmap& image);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QString description_;
    QPixmap image_;
};

} // namespace platform::forms
