/*
 * Declares a fixed-width strip that resizes a navigation bar it refers to but does not own.
 * Callers attach the bar and choose colours and edges; the mouse handlers share the drag fields,
 * whose start values matter only between a left press and the release.
 */
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace platform::forms {

class NaviBar;

// The edges of a splitter that carry its border line.
enum class BorderPart : int { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8 };

// The thin strip beside a navigation bar: dragging it changes the bar's width.
class NaviBarSplitter : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 3;

    explicit NaviBarSplitter(QWidget* parent = nullptr);

    // The type is written with its namespace because this getter's name hides the class NaviBar
    // inside this scope.
    platform::forms::NaviBar* NaviBar() const { return bar_.data(); }
    void SetNaviBar(platform::forms::NaviBar* bar) { bar_ = bar; }
    int BorderParts() const { return borderParts_; }
    void SetBorderParts(int parts);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    QColor BorderColor() const { return borderColor_; }
    void SetBorderColor(const QColor& colour);
    // Transparent until set.
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& colour);

    QSize sizeHint() const override { return {kWidth, 0}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<platform::forms::NaviBar> bar_;
    // A sum of BorderPart flags: 5 would draw the left and right edges.
    int borderParts_ = int(BorderPart::Left);
    int borderWidth_ = 1;
    QColor borderColor_ = Qt::darkGray;
    QColor backColor_ = Qt::transparent;
    bool dragging_ = false;
    int dragStartX_ = 0;
    int dragStartWidth_ = 0;
};

} // namespace platform::forms
