#pragma once

#include "platform/tools/TimedTransition.h"

#include <QRect>
#include <functional>
#include <memory>
#include <unordered_map>

class QVariantAnimation;

namespace platform::tools {

// Animates rectangle properties on the UI thread. Each run belongs to a target (any address the
// caller uses as identity); a new run on the same target stops the old one. Destroying the
// animator stops every run, so a setter never outlives the animator's owner.
class Animator {
public:
    using RectSetter = std::function<void(const QRect&)>;

    Animator();
    ~Animator();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // Calls setter with intermediate rectangles from `from` to `to`, ending exactly at `to`.
    // A transition of no duration sets `to` at once.
    void Run(const void* target, const QRect& from, const QRect& to, RectSetter setter,
             TimedTransition transition = {});
    void Stop(const void* target);
    void StopAll();
    bool IsRunning(const void* target) const;

private:
    std::unordered_map<const void*, std::unique_ptr<QVariantAnimation>> runs_;
};

} // namespace platform::tools
