#include "platform/desktop/render/ClipLook.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace Desktop {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

bool Has(const std::string& name, std::string_view word) {
    return name.find(word) != std::string::npos;
}

// Starts fast and slows towards the end: 0.5 gives 0.75, while 0 and 1 stay put.
float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}

}  // namespace

ClipLook ClipLook::For(std::string_view clipName, float time, float length, bool finished) {
    std::string n(clipName);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    float t = length > 0 ? std::clamp(time / length, 0.0f, 1.0f) : 1.0f;
    if (finished) t = 1;
    ClipLook look;

    if (Has(n, "camera") || (Has(n, "shake") && (Has(n, "hit") || Has(n, "cam")))) {
        // Camera shake: a quick decaying jitter, stronger for a bad hit.
        if (finished) return look;
        float amp = Has(n, "bad") ? 0.16f : 0.05f;
        float decay = 1 - t;
        look.offset = {amp * decay * std::sin(time * 71.0f), amp * decay * std::sin(time * 53.0f + 1.3f), 0};
        look.eulerDeg = {0, 0, (Has(n, "bad") ? 2.5f : 0.8f) * decay * std::sin(time * 47.0f)};
        return look;
    }
    if (Has(n, "shake")) {  // a chest that wants to be opened: wobble, rest, wobble
        float phase = std::fmod(time, 1.2f);
        if (phase < 0.5f) look.eulerDeg = {0, 0, 9.0f * std::sin(phase * 2 * kPi * 4) * (1 - phase / 0.5f)};
        look.scale = 1 + 0.04f * std::sin(time * 2 * kPi);
        return look;
    }
    if (Has(n, "collect")) {  // gem flies up and fades
        look.offset = {0, 0.6f * EaseOut(t), 0};
        look.scale = 1 + 0.8f * t;
        look.alpha = 1 - t;
        look.eulerDeg = {0, 360.0f * t, 0};
        return look;
    }
    if (Has(n, "lose") || Has(n, "hide") || Has(n, "out")) {  // a life lost: pop then shrink away
        look.scale = t < 0.2f ? 1 + 0.3f * (t / 0.2f) : std::max(0.0f, 1.3f * (1 - (t - 0.2f) / 0.8f));
        look.alpha = 1 - t;
        return look;
    }
    if (finished) return look;
    if (Has(n, "splat")) {  // paint lands: a squash and a rebound
        look.scale = 1 + 0.18f * std::sin(kPi * t) * (1 - t);
        return look;
    }
    if (Has(n, "fill")) {
        look.scale = 0.85f + 0.15f * EaseOut(t);
        return look;
    }
    if (Has(n, "bounce")) {  // the ball knocked back off a painted section
        look.offset = {0.4f * t, 1.2f * std::sin(kPi * t), -2.0f * t};
        look.scale = 1 - 0.5f * t;
        look.alpha = 1 - t * t;
        return look;
    }
    if (Has(n, "loop") || Has(n, "idle") || Has(n, "spin")) {
        look.eulerDeg = {0, std::fmod(time * 120.0f, 360.0f), 0};
        look.offset = {0, 0.05f * std::sin(time * 2 * kPi * 0.8f), 0};
        return look;
    }
    if (Has(n, "start") || Has(n, "intro") || Has(n, "entrance") || Has(n, "enter")) {
        float e = EaseOut(t);
        look.offset = {0, -3.0f * (1 - e), 0};
        look.eulerDeg = {0, -90.0f * (1 - e), 0};
        return look;
    }
    if (Has(n, "pulse") || Has(n, "blink") || Has(n, "flash")) {
        look.scale = 1 + 0.08f * std::sin(time * 2 * kPi * 1.5f);
        look.alpha = 0.65f + 0.35f * std::cos(time * 2 * kPi * 1.5f);
        return look;
    }
    if (Has(n, "pop") || Has(n, "show") || Has(n, "appear") || Has(n, "open")) {
        look.scale = t < 0.6f ? 0.6f + 0.55f * EaseOut(t / 0.6f) : 1.15f - 0.15f * ((t - 0.6f) / 0.4f);
        return look;
    }
    return look;
}

}  // namespace Desktop
