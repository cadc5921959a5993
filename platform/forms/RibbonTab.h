#pragma once

#include <QWidget>

namespace platform::forms {

class RibbonPanel;

// One page of the ribbon: its panels side by side. When they do not fit, panels from the right
// shrink to their buttons' smallest size mode.
class RibbonTab : public QWidget {
    Q_OBJECT

public:
    explicit RibbonTab(const QString& text = {}, QWidget* parent = nullptr);

    QString Text() const { return text_; }
    void SetText(const QString& text);

    RibbonPanel* AddPanel(const QString& text);
    void AddPanel(RibbonPanel* panel);
    QList<RibbonPanel*> Panels() const { return panels_; }

    // Places the panels within width.
    void Arrange(int width);

signals:
    void TextChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString text_;
    QList<RibbonPanel*> panels_;
};

} // namespace platform::forms
