#include "platform/tools/Animator.h"

#include <QVariantAnimation>

namespace platform::tools {

Animator::Animator() = default;

Animator::~Animator() {
    StopAll();
}

void Animator::Run(const void* target, const QRect& from, const QRect& to, RectSetter setter,
                   TimedTransition transition) {
    Stop(target);
    if (transition.durationMs <= 0 || from == to) {
        setter(to);
        return;
    }
    auto animation = std::make_unique<QVariantAnimation>();
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(transition.durationMs);
    QObject::connect(animation.get(), &QVariantAnimation::valueChanged, animation.get(),
                     [setter](const QVariant& value) { setter(value.toRect()); });
    QVariantAnimation* raw = animation.get();
    // The finished run removes itself later: deleting it inside its own signal is not allowed.
    QObject::connect(raw, &QVariantAnimation::finished, raw, [this, target, raw] {
        auto it = runs_.find(target);
        if (it != runs_.end() && it->second.get() == raw) {
            it->second.release();
            runs_.erase(it);
            raw->deleteLater();
        }
    });
    runs_[target] = std::move(animation);
    raw->start();
}

void Animator::Stop(const void* target) {
    auto it = runs_.find(target);
    if (it == runs_.end())
        return;
    QVariantAnimation* run = it->second.release();
    runs_.erase(it);
    run->disconnect();
    run->stop();
    // A setter may stop its own run from inside the animation's signal.
    run->deleteLater();
}

void Animator::StopAll() {
    while (!runs_.empty())
        Stop(runs_.begin()->first);
}

bool Animator::IsRunning(const void* target) const {
    return runs_.count(target) != 0;
}

} // namespace platform::tools
