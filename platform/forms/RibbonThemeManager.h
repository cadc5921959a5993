#pragma once

#include "platform/forms/RibbonColorTable.h"

#include <QMetaObject>
#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace platform::forms {

class StyleableBase;

// The process's one ribbon colour scheme. Setting CurrentStyle notifies the subscribers and
// restyles every registered styleable and every widget given to ApplyTo; all on the UI thread.
class RibbonThemeManager : public QObject {
    Q_OBJECT

public:
    static RibbonStyle CurrentStyle();
    // Values outside 0..13 are ignored. Every set notifies, also when the value stays the same.
    static void SetCurrentStyle(RibbonStyle style);

    static const RibbonColorTable& ColorTable();
    static QColor FormBackColor();

    // Gives the widget the scheme's palette now and after every change of scheme.
    static void ApplyTo(QWidget* widget);
    // Gives the widget the scheme's palette once.
    static void ApplyPalette(QWidget* widget);

    // Takes the styleable over and applies the current scheme to it at once. Styleables whose
    // object has gone are dropped at the next change.
    static void Register(std::unique_ptr<StyleableBase> styleable);

    // Runs handler after every change of scheme while context lives (the manager itself when
    // none is given: for the process's lifetime). The current scheme is not reported.
    static QMetaObject::Connection SubscribeStyleChanged(std::function<void()> handler,
                                                         const QObject* context = nullptr);

    static RibbonThemeManager& Instance();

signals:
    void StyleChanged();

private:
    RibbonThemeManager();
    ~RibbonThemeManager() override;
    void Restyle();

    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform::forms
