#pragma once

namespace platform::system {

// A nesting counter: active while more Begin calls than End calls have been made.
class UpdateScope {
public:
    void Begin() { ++depth_; }
    // Never goes below 0, so an unpaired End cannot leave the scope stuck.
    void End() {
        if (depth_ > 0)
            --depth_;
    }
    bool IsActive() const { return depth_ > 0; }
    int Depth() const { return depth_; }

private:
    int depth_ = 0;
};

} // namespace platform::system
