/*
 * Computes, from the time alone, the offset, turn, scale and fade that stand for a named motion.
 * Nothing is remembered between calls, so the same arguments give the same look. The first switch
 * holds the motions that settle for themselves what a finished clip shows; those in the second
 * fall back to the identity look once finished.
 */
#include "platform/render/ClipLook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Render {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Fast at first, then slowing: 0.5 gives 0.75.
float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}

}  // namespace

ClipLook ClipLook::For(Engine::MotionLook motion, float time, float length, bool finished) {
    using Engine::MotionLook;
    // A clip without length counts as being at its end, which also avoids dividing by zero.
    float t = length > 0 ? std::clamp(time / length, 0.0f, 1.0f) : 1.0f;
    if (finished) t = 1;
    ClipLook look;

    switch (motion) {
        case MotionLook::None:
            return look;
        case MotionLook::CameraShake:
        case MotionLook::CameraShakeHard: {
            // A quick decaying jitter, stronger for a bad hit.
            if (finished) return look;
            const bool hard = motion == MotionLook::CameraShakeHard;
            float amp = hard ? 0.16f : 0.05f;
            float decay = 1 - t;
            // The swing follows seconds while its strength follows the share of the clip played:
            // halfway through, a hard shake reaches at most 0.16 * 0.5 = 0.08. The unequal
            // frequencies keep the axes from moving in step.
            look.offset = {amp * decay * std::sin(time * 71.0f), amp * decay * std::sin(time * 53.0f + 1.3f), 0};
            look.eulerDeg = {0, 0, (hard ? 2.5f : 0.8f) * decay * std::sin(time * 47.0f)};
            return look;
        }
        case MotionLook::Wobble: {  // a chest that wants to be opened: wobble, rest, wobble
            float phase = std::fmod(time, 1.2f);
            // Two full swings in the first 0.5 s of each 1.2 s cycle, fading to zero so that the
            // rest begins without a jump.
            if (phase < 0.5f) look.eulerDeg = {0, 0, 9.0f * std::sin(phase * 2 * kPi * 4) * (1 - phase / 0.5f)};
            look.scale = 1 + 0.04f * std::sin(time * 2 * kPi);
            return look;
        }
        case MotionLook::FlyUp:  // gem flies up and fades
            // At t = 1 alpha is 0, so a finished clip stays invisible instead of returning to its
            // normal look.
            look.offset = {0, 0.6f * EaseOut(t), 0};
            look.scale = 1 + 0.8f * t;
            look.alpha = 1 - t;
            look.eulerDeg = {0, 360.0f * t, 0};
            return look;
        case MotionLook::ShrinkAway:  // a life lost: pop then shrink away
            // Both branches give 1.3 at t = 0.2, so the size does not jump; at t = 0.6 it is 0.65.
            look.scale = t < 0.2f ? 1 + 0.3f * (t / 0.2f) : std::max(0.0f, 1.3f * (1 - (t - 0.2f) / 0.8f));
            look.alpha = 1 - t;
            return look;
        default:
            break;
    }
    // The rest leave no trace once they have run.
    if (finished) return look;
    switch (motion) {
        case MotionLook::Squash:  // paint lands: a squash and a rebound
            look.scale = 1 + 0.18f * std::sin(kPi * t) * (1 - t);
            break;
        case MotionLook::GrowIn:
            look.scale = 0.85f + 0.15f * EaseOut(t);
            break;
        case MotionLook::KnockBack:  // the ball knocked back off a painted section
            look.offset = {0.4f * t, 1.2f * std::sin(kPi * t), -2.0f * t};
            look.scale = 1 - 0.5f * t;
            look.alpha = 1 - t * t;
            break;
        case MotionLook::Spin:
            // A full turn every 3 seconds, taken from time and not t, so it continues past the
            // clip's length.
            look.eulerDeg = {0, std::fmod(time * 120.0f, 360.0f), 0};
            look.offset = {0, 0.05f * std::sin(time * 2 * kPi * 0.8f), 0};
            break;
        case MotionLook::RiseIn: {
            float e = EaseOut(t);
            look.offset = {0, -3.0f * (1 - e), 0};
            look.eulerDeg = {0, -90.0f * (1 - e), 0};
            break;
        }
        case MotionLook::Pulse:
            look.scale = 1 + 0.08f * std::sin(time * 2 * kPi * 1.5f);
            look.alpha = 0.65f + 0.35f * std::cos(time * 2 * kPi * 1.5f);
            break;
        case MotionLook::Pop:
            // Grows from 0.6 to 1.15 at t = 0.6, then settles to 1.
            look.scale = t < 0.6f ? 0.6f + 0.55f * EaseOut(t / 0.6f) : 1.15f - 0.15f * ((t - 0.6f) / 0.4f);
            break;
        default:
            break;
    }
    return look;
}

}  // namespace Render
