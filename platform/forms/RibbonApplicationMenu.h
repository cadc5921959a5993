#pragma once

#include <QMenu>

namespace platform::forms {

// The menu behind the ribbon's application button: a caption and a content area, with no entries
// of its own unless a window adds them.
class RibbonApplicationMenu : public QMenu {
    Q_OBJECT

public:
    explicit RibbonApplicationMenu(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    QSize ContentSize() const;
    void SetContentSize(const QSize& size);

private:
    QString caption_;
    QWidget* content_;
};

} // namespace platform::forms
