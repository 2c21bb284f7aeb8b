#include "centre/elements/ColorExtension.h"

#include <algorithm>

namespace VokCenterTool {
namespace {

float Clamp01(float v) {
    return v != v ? 0.0f : std::clamp(v, 0.0f, 1.0f);  // NaN goes to 0 rather than through
}

}  // namespace

Engine::Color ColorExtension::Luminance(const Engine::Color& color, float lum) {
    return {Clamp01(color.r + color.r * lum), Clamp01(color.g + color.g * lum), Clamp01(color.b + color.b * lum), 1};
}

}  // namespace VokCenterTool
