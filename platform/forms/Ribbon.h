#pragma once

#include <QWidget>

class QHBoxLayout;

namespace platform::forms {

class RibbonApplicationMenu;
class RibbonTab;

// The ribbon bar: an optional caption bar, the tab row (application button, tab headers, and the
// tab-row area for items outside every tab, at the right) and the active tab's panels.
class Ribbon : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 115; // without the caption bar
    static constexpr int kCaptionBarHeight = 24;
    static constexpr int kTabRowHeight = 24;

    explicit Ribbon(QWidget* parent = nullptr);

    void SetCaptionBarVisible(bool visible);
    bool CaptionBarVisible() const { return captionBarVisible_; }

    // Pixels between two tab headers.
    void SetTabSpacing(int spacing);
    int TabSpacing() const { return tabSpacing_; }

    RibbonTab* AddTab(const QString& text);
    QList<RibbonTab*> Tabs() const { return tabs_; }
    RibbonTab* ActiveTab() const { return active_; }
    void SetActiveTab(RibbonTab* tab);
    // The header of tab in ribbon coordinates; empty for a tab of another ribbon.
    QRect TabHeaderRect(const RibbonTab* tab) const;

    RibbonApplicationMenu* ApplicationMenu() const { return applicationMenu_; }
    QRect ApplicationButtonRect() const;

    QWidget* TabRowArea() const { return tabRowArea_; }
    void AddTabRowItem(QWidget* item);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void ActiveTabChanged(platform::forms::RibbonTab* tab);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    int TabRowTop() const { return captionBarVisible_ ? kCaptionBarHeight : 0; }
    QRect PageRect() const;
    QFont TabFont() const;
    void Relayout();

    bool captionBarVisible_ = true;
    int tabSpacing_ = 6;
    QList<RibbonTab*> tabs_;
    RibbonTab* active_ = nullptr;
    RibbonApplicationMenu* applicationMenu_;
    QWidget* tabRowArea_;
    QHBoxLayout* tabRowLayout_;
};

} // namespace platform::forms
