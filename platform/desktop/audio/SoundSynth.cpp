/*
 * Generates mono sound samples from formulas, one recipe per kind of sound. Make fixes the length,
 * seeds the noise from the clip's name, runs the recipe sample by sample, then scales the result
 * to a common peak and fades its ends. Music takes a separate path that layers chords, bass,
 * arpeggio and hat over whole bars. No clock or outside randomness enters, so the same arguments
 * give the same samples on each call.
 */
#include "platform/desktop/audio/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace Desktop {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRateD = SoundSynth::kRate;

using Sound = Engine::SoundLook;

std::string Lower(std::string_view s) {
    std::string n(s);
    // The cast matters: tolower is undefined for most negative values, which plain char may give
    // for bytes above 127.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return n;
}

// Xorshift noise from about -1 up to just below 1. The state must not start at 0, since it would
// then stay 0 and yield -1 forever.
struct Noise {
    std::uint32_t s;
    double Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<double>(s) / 2147483648.0 - 1.0;
    }
};

double Env(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Note 69 is 440 Hz and 12 steps double it, so 60 gives about 261.6 Hz and 81 gives 880.
double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void Normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    for (float& v : s) v *= peak / m;
}

// Short fades at both ends, so no sound starts or stops with a click (and a loop's end meets
// its start at silence).
void Edges(std::vector<float>& s, bool loop) {
    // At most a quarter of the sound per side, so the fades never overlap; under 4 samples n is 0
    // and nothing is scaled.
    std::size_t n = std::min<std::size_t>(s.size() / 4, loop ? 256 : 220);
    for (std::size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

void Music(std::vector<float>& out) {
    // Four chords (C, G, Am, F) over whole bars, filling the clip exactly so it loops cleanly.
    const std::size_t n = out.size();
    const double len = static_cast<double>(n) / kRateD;
    // Whole bars of 4 beats, each near half a second: 17 s gives 34, cut to 32 beats of 0.531 s; 1
    // s is raised to 4 beats of 0.25 s.
    int beats = std::max(4, static_cast<int>(std::lround(len / 0.5)) / 4 * 4);
    double beat = len / beats;
    const int chords[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
    const int bass[4] = {36, 43, 45, 41};
    Noise noise{0x1234567u};
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRateD;
        int b = static_cast<int>(t / beat);
        double tb = t - b * beat;
        // Four beats to a chord: beat 21 falls in bar 5, which is chord 1 again.
        int bar = (b / 4) % 4;
        double v = 0;
        // Pad: soft triangle-ish triad.
        for (int k = 0; k < 3; ++k) {
            double f = NoteHz(chords[bar][k]);
            v += 0.10 * std::sin(2 * kPi * f * t) + 0.03 * std::sin(2 * kPi * 2 * f * t);
        }
        // Bass on every beat.
        v += 0.28 * std::sin(2 * kPi * NoteHz(bass[bar]) * t) * Env(tb, 0.01, 0.35);
        // Arpeggio in eighths.
        int eighth = static_cast<int>(t / (beat / 2));
        double te = t - eighth * (beat / 2);
        int note = chords[bar][eighth % 3] + 12;
        v += 0.12 * std::sin(2 * kPi * NoteHz(note) * t) * Env(te, 0.005, 0.12);
        // Hat on the off-beats.
        if (eighth % 2 == 1) v += 0.04 * noise.Next() * Env(te, 0.001, 0.03);
        out[i] = static_cast<float>(v);
    }
    Normalise(out, 0.32f);
    Edges(out, true);
}

}  // namespace

double SoundSynth::NaturalLength(Engine::SoundLook look) {
    switch (look) {
        case Sound::Music:
            return 16.0;
        case Sound::Splat:
            return 0.4;
        case Sound::Whoosh:
            return 0.5;
        case Sound::Thud:
            return 0.6;
        case Sound::BadHit:
            return 0.45;
        case Sound::Gem:
            return 0.45;
        case Sound::Highlight:
            return 1.0;
        case Sound::Impact:
            return 1.1;
        case Sound::Sparkle:
            return 1.6;
        case Sound::Fanfare:
            return 1.5;
        case Sound::Button:
            return 0.3;
        case Sound::SlowMo:
            return 1.0;
        case Sound::Tone:
            return 0.3;
    }
    return 0.3;
}

std::vector<float> SoundSynth::Make(Engine::SoundLook look, int variant, std::string_view clipName,
                                    double lengthSeconds) {
    std::string n = Lower(clipName);
    const Sound kind = look;
    double len = lengthSeconds > 0 ? lengthSeconds : NaturalLength(look);
    // At least one sample, even for a length that rounds to none.
    auto count = static_cast<std::size_t>(std::max(1.0, std::round(len * kRateD)));
    std::vector<float> out(count, 0.0f);
    std::uint32_t seed = 2166136261u;
    // Hashes the lower-cased name, so names differing only in case sound alike; setting the low
    // bit below keeps the noise state from being 0.
    for (char c : n) seed = (seed ^ static_cast<std::uint8_t>(c)) * 16777619u;
    Noise noise{seed | 1u};

    if (kind == Sound::Music) {
        Music(out);
        return out;
    }
    // Filter and oscillator state must live across samples, as each new value builds on the one
    // before.
    double lp = 0, lp2 = 0, phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRateD;
        double v = 0;
        switch (kind) {
            case Sound::Splat: {
                // Five pitches in a cycle: variant 7 gives 1.18, a body starting near 141.6 Hz.
                double pitch = 1.0 + 0.09 * (variant % 5);
                double cut = 0.08 + 0.25 * std::exp(-t / 0.05);
                lp += cut * (noise.Next() - lp);
                v = lp * Env(t, 0.003, 0.07) * 2.5 +
                    0.5 * std::sin(2 * kPi * 120 * pitch * t * (1 - t)) * Env(t, 0.002, 0.05);
                break;
            }
            case Sound::Whoosh: {
                double center = 0.15, g = std::exp(-std::pow((t - center) / 0.07, 2));
                double cut = 0.02 + 0.2 * g;
                lp += cut * (noise.Next() - lp);
                // The difference of two chained low-passes leaves a band of noise, opening and
                // closing around 0.15 s.
                lp2 += cut * (lp - lp2);
                v = (lp - lp2) * g * 6;
                break;
            }
            case Sound::Thud: {
                double ta = t - 0.2;
                if (ta >= 0) {
                    // The pitch glides from 125 Hz towards 55 Hz, so phase is summed step by step;
                    // multiplying a changing frequency by time would bend the glide.
                    phase += 2 * kPi * (55 + 70 * std::exp(-ta / 0.04)) / kRateD;
                    v = std::sin(phase) * Env(ta, 0.002, 0.12);
                    lp += 0.3 * (noise.Next() - lp);
                    v += 0.3 * lp * Env(ta, 0.001, 0.015);
                }
                break;
            }
            case Sound::BadHit: {
                // Two square waves 9 Hz apart beat against each other, which makes the sound
                // rough.
                double sq = (std::sin(2 * kPi * 140 * t) > 0 ? 1 : -1) + (std::sin(2 * kPi * 149 * t) > 0 ? 1 : -1);
                lp += 0.2 * (sq - lp);
                v = lp * 0.5 * Env(t, 0.004, 0.14);
                break;
            }
            case Sound::Gem: {
                double t2 = t - 0.08;
                v = (std::sin(2 * kPi * NoteHz(88) * t) + 0.3 * std::sin(4 * kPi * NoteHz(88) * t)) *
                    Env(t, 0.002, 0.06);
                if (t2 > 0)
                    v += (std::sin(2 * kPi * NoteHz(93) * t2) + 0.3 * std::sin(4 * kPi * NoteHz(93) * t2)) *
                         Env(t2, 0.002, 0.12);
                break;
            }
            case Sound::Highlight: {
                const int notes[4] = {72, 76, 79, 84};
                for (int k = 0; k < 4; ++k) {
                    // Notes enter at 0.17, 0.24, 0.31 and 0.38 s.
                    double tk = t - 0.17 - 0.07 * k;
                    if (tk > 0)
                        v += std::sin(2 * kPi * NoteHz(notes[k]) * tk) * Env(tk, 0.003, 0.25) * (k == 3 ? 1.2 : 0.8);
                }
                break;
            }
            case Sound::Impact: {
                // A rising air in front, the landing at half a second.
                double rise = std::clamp(t / 0.5, 0.0, 1.0);
                lp += (0.01 + 0.08 * rise) * (noise.Next() - lp);
                // The noise swells and is cut at 0.5 s, where the hit takes over.
                if (t < 0.5) v = lp * rise * rise * 0.6;
                double ta = t - 0.5;
                if (ta >= 0) {
                    v += std::sin(2 * kPi * (70 + 40 * std::exp(-ta / 0.05)) * ta) * Env(ta, 0.002, 0.16);
                    v += 0.25 * std::sin(2 * kPi * 523 * ta) * Env(ta, 0.002, 0.3) +
                         0.15 * std::sin(2 * kPi * 784 * ta) * Env(ta, 0.002, 0.25);
                }
                break;
            }
            case Sound::Sparkle: {
                for (int k = 0; k < 9; ++k) {
                    double tk = t - 0.05 - 0.13 * k;
                    // Steps of 5 wrapped at 12 scatter the pitches: 84, 89, 94, 87, 92 and so on.
                    if (tk > 0) v += 0.5 * std::sin(2 * kPi * NoteHz(84 + (k * 5) % 12) * tk) * Env(tk, 0.002, 0.09);
                }
                lp += 0.5 * (noise.Next() - lp);
                v += 0.08 * (noise.Next() - lp) * Env(t, 0.02, 0.5);
                break;
            }
            case Sound::Fanfare: {
                const int notes[4] = {72, 76, 79, 84};
                for (int k = 0; k < 4; ++k) {
                    double tk = t - 0.13 * k;
                    if (tk <= 0) continue;
                    double f = NoteHz(notes[k]), hold = k == 3 ? 0.6 : 0.2;
                    double saw = 0;
                    for (int h = 1; h <= 5; ++h) saw += std::sin(2 * kPi * f * h * tk) / h;
                    v += saw * Env(tk, 0.02, hold) * 0.6;
                }
                break;
            }
            case Sound::Button: {
                // Two rising chirps: 660 to 930 Hz, then from 990 Hz after 0.09 s.
                double f = t < 0.09 ? 660 + 3000 * t : 990 + 2000 * (t - 0.09);
                phase += 2 * kPi * f / kRateD;
                v = std::sin(phase) * (t < 0.09 ? Env(t, 0.003, 0.04) : Env(t - 0.09, 0.003, 0.07));
                break;
            }
            case Sound::SlowMo: {
                double f = 150 + 650 * std::exp(-t / 0.3);
                phase += 2 * kPi * f * (1 + 0.02 * std::sin(2 * kPi * 6 * t)) / kRateD;
                // Turns phase into a sawtooth between -1 and 1: a quarter cycle gives 0.5, three
                // quarters give -0.5.
                double saw = 2 * (phase / (2 * kPi) - std::floor(phase / (2 * kPi) + 0.5));
                lp += 0.1 * (saw - lp);
                v = lp * Env(t, 0.05, 0.4);
                break;
            }
            case Sound::Tone:
            case Sound::Music: {
                // The name's hash picks 300 to 899 Hz, so differently named tones usually differ
                // in pitch.
                double f = 300 + static_cast<double>(seed % 600);
                v = std::sin(2 * kPi * f * t) * Env(t, 0.005, std::max(0.05, len / 3));
                break;
            }
        }
        out[i] = static_cast<float>(v);
    }
    // The recipes add up to uneven peaks, which this brings to 0.5.
    Normalise(out, 0.5f);
    Edges(out, false);
    return out;
}

}  // namespace Desktop
