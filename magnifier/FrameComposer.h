#pragma once

#include "magnifier/ColorMatrix.h"
#include "magnifier/ColorMode.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <vector>

namespace magnifier {

class ScreenSource;

// One magnifier frame: the source block from the screen, the pointer image drawn into it, the
// colour treatment, and the block enlarged over the window.
class FrameComposer {
public:
    struct Request {
        QRect source;       // the block, in screen coordinates
        QPoint cursorPoint; // where the pointer image's top-left goes inside the block
        ColorMode mode = ColorMode::Normal;
        // Locked pointer: the block is centred on the pointer and may reach off the screen; that
        // part shows white. Otherwise the block lies on the screen, and what does not is black.
        bool locked = false;
    };

    // The block as Format_RGB32 of request.source's size. Inverting comes before the pointer
    // is drawn, so the pointer keeps its colours; grayscale after, so it is grayed too.
    static QImage ComposeBlock(ScreenSource& screen, const Request& request, const QImage& cursor);

    // Enlarges block over all of target (which keeps its size and format, Format_RGB32) by
    // nearest-neighbour: each target pixel takes the block pixel under its centre.
    void Scale(const QImage& block, QImage& target);

private:
    std::vector<int> columns_; // block column of each target column, kept between frames
    int columnsFor_[2] = {-1, -1};
};

} // namespace magnifier
