#pragma once
#include <vector>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Image.h"

namespace Render {

// The visible part of a Filled image as triangles in unit coordinates of its rectangle
// (0..1, y up): a bar cut from one side, or a pie swept about the centre, an edge or a corner.
class FillGeometry {
public:
    // Appends three points per triangle to `out`. Nothing for an amount of 0.
    static void Build(Engine::Image::FillMethod method, int origin, bool clockwise, float amount,
                      std::vector<Engine::Vector2>& out);
    // Area of a triangle list (for checks).
    static float Area(const std::vector<Engine::Vector2>& triangles);
};

}  // namespace Render
