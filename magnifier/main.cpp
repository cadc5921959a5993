#include "platform/app/ScreenPixels.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    platform::app::UseScreenPixels();
    QApplication app(argc, argv);
    std::fprintf(stderr, "magnifier: the magnifier window is not built yet.\n");
    return 0;
}
