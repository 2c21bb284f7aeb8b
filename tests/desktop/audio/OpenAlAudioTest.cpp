/*
 * Checks desktop audio by letting OpenAL Soft write to a WAV file and measuring the result.
 * WavPath prepares the library's configuration, Play runs a scene with one tone and reads the file
 * back, and Rms and Frequency reduce the samples to a level and a pitch. The configuration must be
 * in place before the first device opens, so Play asks for the path first. The tests are skipped
 * in part when no device can be opened.
 */
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/desktop/audio/OpenAlAudio.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Scene.h"

namespace {

// OpenAL Soft reads its configuration once per process: it records into one WAV file, which
// each device rewrites from its start.
// The folder of this process' recordings, removed when the process ends.
struct RecordingDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("desktop-audio-" + std::to_string(getpid()));
    ~RecordingDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::filesystem::path& WavPath() {
    // Built before the path below, whose initialiser uses it; both are set up once, on the first
    // call.
    static RecordingDir folder;
    static const std::filesystem::path path = [] {
        const auto& dir = folder.path;
        std::filesystem::create_directories(dir);
        std::ofstream conf(dir / "alsoft.conf");
        // One channel of 16-bit samples at 44100 Hz is what ReadWav and Frequency assume, so the
        // three have to change together.
        conf << "[general]\ndrivers=wave\nfrequency=44100\nchannels=mono\nsample-type=int16\n[wave]\nfile="
             << (dir / "out.wav").string() << "\n";
        setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
        return dir / "out.wav";
    }();
    return path;
}

std::vector<float> ReadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out;
    // Skips the 12-byte RIFF header, then walks the chunks, each with a 4-byte name and a 4-byte
    // size. A 16-byte chunk at 12 puts the next one at 36. A missing file gives no bytes and so an
    // empty result.
    for (std::size_t i = 12; i + 8 <= bytes.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, &bytes[i + 4], 4);
        if (std::memcmp(&bytes[i], "data", 4) == 0) {
            // The stated size is limited to the bytes really present, then halved because a sample
            // takes two bytes.
            std::size_t n = std::min<std::size_t>(size, bytes.size() - i - 8) / 2;
            for (std::size_t k = 0; k < n; ++k) {
                std::int16_t v = 0;
                std::memcpy(&v, &bytes[i + 8 + 2 * k], 2);
                out.push_back(static_cast<float>(v) / 32768.0f);
            }
            break;
        }
        i += 8 + size;
    }
    return out;
}

// A sine of amplitude 0.5 gives about 0.354; an empty recording gives 0 instead of a division by
// zero.
double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// Rising zero crossings per second over the sounding part.
double Frequency(const std::vector<float>& s) {
    std::size_t first = 0, last = 0, crossings = 0;
    bool armed = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A crossing counts only after the signal has dipped below -0.05, so silence and faint
        // noise around zero add none.
        if (s[i] < -0.05f) armed = true;
        if (armed && s[i] >= 0) {
            armed = false;
            if (!crossings) first = i;
            last = i;
            ++crossings;
        }
    }
    // N crossings enclose N - 1 periods: 221 crossings over 22050 samples give 220 * 44100 / 22050
    // = 440 Hz. Fewer than two give 0.
    return crossings > 1 ? static_cast<double>(crossings - 1) * 44100.0 / static_cast<double>(last - first) : 0;
}

struct Recording {
    std::vector<float> samples;
    // Stays false when no device could be opened, in which case samples is empty too.
    bool active = false;
};

// Plays a 440 Hz tone through a source for about half a second of real time and returns what
// the device wrote.
Recording Play(float pitch, float groupDb, bool mute = false) {
    // Has to come before the device is created, as this call sets the variable that points OpenAL
    // Soft at its configuration.
    const auto& wav = WavPath();
    Recording r;
    Engine::Scene scene;
    Engine::AudioMixer mixer;
    mixer.ExposeParameter("sfxVol", 0);
    mixer.AddGroup("SFX", "sfxVol");
    mixer.SetFloat("sfxVol", groupDb);
    auto& src = scene.CreateObject("Tone").AddComponent<Engine::AudioSource>();
    auto clip = std::make_shared<Engine::AudioClip>("tone");
    // One second of sound, longer than the loop below lasts at normal pitch, so the tone does not
    // run out.
    std::vector<float> tone(44100);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) / 44100.0f);
    clip->SetSamples(std::move(tone), 44100, 1);
    src.clip = clip;
    src.pitch = pitch;
    src.mute = mute;
    src.outputAudioMixerGroup = "SFX";
    {
        Desktop::OpenAlAudio audio;
        r.active = audio.active();
        if (!r.active) return r;
        std::vector<Engine::AudioSource*> sources{&src};
        scene.Step(1.0 / 60);
        src.Play();
        for (int i = 0; i < 30; ++i) {
            scene.Step(1.0 / 60);
            audio.Sync(sources, &mixer);
            // The device plays in real time, so the loop must really wait: 30 rounds of 16 ms make
            // about 0.48 s.
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }  // the device closes and finishes the file
    r.samples = ReadWav(wav);
    return r;
}

TEST(OpenAlAudio, PlaysSourcesAtTheirMixerGroupsLevel) {
    Recording loud = Play(1, 0);
    if (!loud.active) GTEST_SKIP() << "OpenAL could not open its WAV writer";
    ASSERT_GT(loud.samples.size(), 4410u);
    EXPECT_GT(Rms(loud.samples), 0.1);
    EXPECT_NEAR(Frequency(loud.samples), 440, 15);

    Recording off = Play(1, Engine::AudioMixer::kSilentDb);  // "sfxVol" at -80 dB: effects off
    // At least a tenth of a second must have been recorded, since an empty file would also measure
    // as silent.
    ASSERT_GT(off.samples.size(), 4410u);
    EXPECT_LT(Rms(off.samples), 0.001);

    Recording quieter = Play(1, -12);
    // Levels are compared as a ratio: -12 dB is 10^(-0.6), about 0.25 of the full level.
    EXPECT_NEAR(Rms(quieter.samples) / Rms(loud.samples), std::pow(10.0, -12 / 20.0), 0.06);
}

TEST(OpenAlAudio, PitchFollowsTheSourceAndMuteSilencesIt) {
    Recording slow = Play(0.5f, 0);  // slow motion at time scale 0.5
    if (!slow.active) GTEST_SKIP() << "OpenAL could not open its WAV writer";
    // Half the pitch plays the 440 Hz tone at 220 Hz.
    EXPECT_NEAR(Frequency(slow.samples), 220, 10);
    Recording muted = Play(1, 0, true);
    EXPECT_LT(Rms(muted.samples), 0.001);
}

TEST(OpenAlAudio, ClipsWithoutSamplesAreSynthesisedFromTheirNames) {
    Engine::AudioClip named("gemCollect", 0.5);
    std::vector<float> s = Desktop::OpenAlAudio::SamplesFor(named);
    // The clip's length of 0.5 s at 44100 Hz makes 22050 samples.
    EXPECT_EQ(s.size(), 22050u);
    EXPECT_GT(Rms(s), 0.01);
    Engine::AudioClip own("gemCollect");
    own.SetSamples({0.25f, -0.25f}, 44100, 1);
    // The name is the same as above, but samples set on the clip take precedence and come back
    // unchanged.
    EXPECT_EQ(Desktop::OpenAlAudio::SamplesFor(own), (std::vector<float>{0.25f, -0.25f}));
}

}  // namespace
