#pragma once

#include "platform/forms/NaviBar.h"

#include <QString>
#include <QWidget>

namespace platform::forms {

// One page of a navigation bar: a caption and a client area that holds the page's controls.
class NaviBand : public QWidget {
    Q_OBJECT
public:
    explicit NaviBand(QWidget* parent = nullptr);

    QString Text() const { return text_; }
    void SetText(const QString& text) { text_ = text; }
    NaviLayoutStyle LayoutStyle() const { return layoutStyle_; }
    void SetLayoutStyle(NaviLayoutStyle style) { layoutStyle_ = style; }
    // Fills the band; children are laid out in it by their own layout.
    QWidget* ClientArea() const { return clientArea_; }

private:
    QString text_;
    NaviLayoutStyle layoutStyle_ = NaviLayoutStyle::Office2003Blue;
    QWidget* clientArea_;
};

} // namespace platform::forms
