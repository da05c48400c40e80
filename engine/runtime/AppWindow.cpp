/*
 * Keeps only the latest in-range size request; 16 and 8192 themselves are accepted.
 */
#include "engine/runtime/AppWindow.h"

namespace Engine {

void AppWindow::RequestSize(glm::ivec2 size) {
    const auto fits = [](int side) { return side >= MIN_SIDE && side <= MAX_SIDE; };
    if (fits(size.x) && fits(size.y)) {
        request_ = size;
    }
}

}  // namespace Engine
