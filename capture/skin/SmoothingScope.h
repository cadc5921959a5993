#pragma once

class QPainter;

namespace capture {

// Turns anti-aliasing on for the life of the scope and puts the previous setting back.
class SmoothingScope {
public:
    [[nodiscard]] explicit SmoothingScope(QPainter& graphics);
    ~SmoothingScope();
    SmoothingScope(const SmoothingScope&) = delete;
    SmoothingScope& operator=(const SmoothingScope&) = delete;

private:
    QPainter& graphics;
    bool previousSmoothingMode;
};

} // namespace capture
