#include "platform/forms/RibbonThemeManager.h"

#include "platform/forms/ControlStyleable.h"

#include <QPalette>
#include <QWidget>
#include <vector>

namespace platform::forms {

struct RibbonThemeManager::State {
    RibbonStyle style = RibbonStyle::Default;
    RibbonColorTable table = RibbonColorTable::ForStyle(RibbonStyle::Default);
    std::vector<std::unique_ptr<StyleableBase>> styleables;
};

RibbonThemeManager::RibbonThemeManager() : state_(std::make_unique<State>()) {}

RibbonThemeManager::~RibbonThemeManager() = default;

RibbonThemeManager& RibbonThemeManager::Instance() {
    static RibbonThemeManager* instance = new RibbonThemeManager(); // lives until the process ends
    return *instance;
}

RibbonStyle RibbonThemeManager::CurrentStyle() {
    return Instance().state_->style;
}

void RibbonThemeManager::SetCurrentStyle(RibbonStyle style) {
    const int value = static_cast<int>(style);
    if (value < 0 || value >= kRibbonStyleCount)
        return;
    RibbonThemeManager& self = Instance();
    self.state_->style = style;
    self.state_->table = RibbonColorTable::ForStyle(style);
    self.Restyle();
    emit self.StyleChanged();
}

const RibbonColorTable& RibbonThemeManager::ColorTable() {
    return Instance().state_->table;
}

QColor RibbonThemeManager::FormBackColor() {
    return ColorTable().FormBackground;
}

void RibbonThemeManager::ApplyPalette(QWidget* widget) {
    if (!widget)
        return;
    const RibbonColorTable& t = ColorTable();
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, t.FormBackground);
    p.setColor(QPalette::WindowText, t.Text);
    p.setColor(QPalette::ButtonText, t.Text);
    p.setColor(QPalette::Button, t.PanelBackgroundTop);
    p.setColor(QPalette::Mid, t.BorderSet.Border);
    widget->setPalette(p);
    widget->update();
}

void RibbonThemeManager::ApplyTo(QWidget* widget) {
    if (widget)
        Register(std::make_unique<ControlStyleable<QWidget>>(widget));
}

void RibbonThemeManager::Register(std::unique_ptr<StyleableBase> styleable) {
    if (!styleable)
        return;
    StyleableBase* raw = styleable.get();
    auto& list = Instance().state_->styleables;
    std::erase_if(list, [](const std::unique_ptr<StyleableBase>& s) { return s->Expired(); });
    list.push_back(std::move(styleable));
    raw->ApplyStyle();
}

QMetaObject::Connection RibbonThemeManager::SubscribeStyleChanged(std::function<void()> handler,
                                                                  const QObject* context) {
    RibbonThemeManager& self = Instance();
    return connect(&self, &RibbonThemeManager::StyleChanged, context ? context : &self, std::move(handler));
}

void RibbonThemeManager::Restyle() {
    auto& list = state_->styleables;
    std::erase_if(list, [](const std::unique_ptr<StyleableBase>& s) { return s->Expired(); });
    // An adapter may register another while it is applied: walk by index over a stable count.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i)
        list[i]->ApplyStyle();
}

} // namespace platform::forms
