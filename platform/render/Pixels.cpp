/*
 * Makes zeroed pixel buffers; a size below 1 becomes 1, so at(0, 0) has a pixel.
 */
#include "platform/render/Pixels.h"

#include <algorithm>

namespace Render {

Pixels Pixels::Blank(int width, int height) {
    Pixels p;
    p.width = std::max(1, width);
    p.height = std::max(1, height);
    p.rgba.assign(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4, 0);
    return p;
}

}  // namespace Render
