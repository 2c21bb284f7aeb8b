/*
 * Plays the engine's audio sources through OpenAL by following their state from frame to frame.
 * Sync pairs each source with a voice, and SyncOne compares the source's counters and times with
 * those the voice kept from the last call, then starts, stops, pauses or seeks to match. Clips
 * become OpenAL buffers once and are kept, while OpenAL sources are recycled through a free list.
 * Without a device there is no context, and the public calls do nothing.
 */
#include "platform/desktop/audio/OpenAlAudio.h"

#include <algorithm>
#include <cmath>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/desktop/audio/SoundSynth.h"
#include "platform/desktop/terminal/LibraryNoise.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/log/Log.h"

namespace Desktop {
namespace {
ALCdevice* Dev(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Ctx(void* p) {
    return static_cast<ALCcontext*>(p);
}
}  // namespace

// The members are set at the very end, once the device is open and its context current. A failure
// on the way undoes the earlier steps and leaves the object silent instead of throwing.
OpenAlAudio::OpenAlAudio() {
    ALCdevice* dev = nullptr;
    {
        const LibraryNoise quiet;  // ALSA and OpenAL Soft list every device they cannot open
        dev = alcOpenDevice(nullptr);
    }
    if (!dev) {
        Engine::Log::Info("audio: no sound device; the game runs silent");
        return;
    }
    ALCcontext* ctx = nullptr;
    {
        const LibraryNoise quiet;
        ctx = alcCreateContext(dev, nullptr);
    }
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        Engine::Log::Info("audio: the sound device did not start; the game runs silent");
        return;
    }
    device_ = dev;
    context_ = ctx;
}

// The order matters: Release detaches the buffers and moves the voices' sources to the free list,
// the next loop deletes them, and then the buffers can go, since OpenAL refuses to delete one
// still attached to a source.
OpenAlAudio::~OpenAlAudio() {
    if (!context_) return;
    for (auto& [src, v] : voices_) Release(v);
    for (unsigned s : freeSources_) alDeleteSources(1, &s);
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(context_));
    alcCloseDevice(Dev(device_));
}

std::vector<float> OpenAlAudio::SamplesFor(const Engine::AudioClip& clip) {
    if (clip.hasSamples()) return clip.samples();
    return SoundSynth::Make(clip.look(), clip.variant(), clip.name(), clip.length());
}

// Cached by the clip's address. The entry also holds the shared pointer, which keeps the clip
// alive so that another clip cannot turn up at the same address and get the wrong sound.
// Synthesised clips are mono at SoundSynth's own rate.
unsigned OpenAlAudio::Buffer(const std::shared_ptr<const Engine::AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.second;
    std::vector<float> samples = SamplesFor(*clip);
    int channels = clip->hasSamples() ? std::clamp(clip->channels(), 1, 2) : 1;
    int rate = clip->hasSamples() ? clip->frequency() : SoundSynth::kRate;
    std::vector<ALshort> pcm(samples.size());
    // Floats become 16-bit samples: 0.5 gives 16384, and 2.0 is first cut to 1.0 and gives 32767.
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<ALshort>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    ALuint buf = 0;
    alGenBuffers(1, &buf);
    alBufferData(buf, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), rate);
    buffers_.emplace(clip.get(), std::make_pair(clip, buf));
    return buf;
}

// Returns 0 when OpenAL has no source to give, which callers must check. A recycled source keeps
// its old gain, pitch and looping, so callers set these anew.
unsigned OpenAlAudio::NewSource() {
    if (!freeSources_.empty()) {
        unsigned s = freeSources_.back();
        freeSources_.pop_back();
        return s;
    }
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    // The default maximum of 1 would cut off a mixer group that is turned up above 0 dB. The two
    // lines below fix the source to the listener, so it is not weakened by distance.
    alSourcef(s, AL_MAX_GAIN, 8.0f);
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    return s;
}

// Stops a source before taking its buffer away, as OpenAL rejects that change on one that is
// playing. The voice can be released again without harm to the free list, because its ids are
// cleared.
void OpenAlAudio::Release(Voice& v) {
    auto give = [&](unsigned s) {
        if (!s) return;
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        freeSources_.push_back(s);
    };
    give(v.source);
    v.source = 0;
    for (unsigned s : v.oneShotVoices) give(s);
    v.oneShotVoices.clear();
}

void OpenAlAudio::Prepare(const std::vector<Engine::AudioSource*>& sources) {
    if (!context_) return;
    for (Engine::AudioSource* s : sources)
        if (s->clip) Buffer(s->clip);
}

int OpenAlAudio::playingVoices() const {
    if (!context_) return 0;
    int n = 0;
    auto count = [&](unsigned s) {
        if (!s) return;
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) ++n;
    };
    for (const auto& [src, v] : voices_) {
        count(v.source);
        for (unsigned s : v.oneShotVoices) count(s);
    }
    return n;
}

// Without a source it returns before the counters are stored, so a missed start is tried again in
// the next frame.
void OpenAlAudio::SyncOne(Engine::AudioSource& src, Voice& v, float groupGain) {
    if (!v.source) v.source = NewSource();
    if (!v.source) return;
    const ALuint s = v.source;
    // A negative pitch plays forwards at the same speed: -1 counts as 1.
    float pitch = std::fabs(src.pitch);
    float gain = src.mute ? 0.0f : std::clamp(src.volume, 0.0f, 1.0f) * groupGain;
    bool frozen = pitch < 1e-3f;  // pitch 0 holds the play position still

    // A changed play count means a new start, even of the same clip. The offset comes from the
    // model, so a clip first met halfway through is joined there and not at its beginning.
    if (src.playCount() != v.playCount) {
        v.playCount = src.playCount();
        if (src.clip && src.isPlaying()) {
            alSourceStop(s);
            alSourcei(s, AL_BUFFER, static_cast<ALint>(Buffer(src.clip)));
            alSourcef(s, AL_SEC_OFFSET, static_cast<float>(src.time()));
            v.clip = src.clip.get();
            if (!frozen) alSourcePlay(s);
            v.playing = true;
            v.paused = src.isPaused();
            if (v.paused) alSourcePause(s);
        }
    } else if (src.revision() != v.revision) {
        if (!src.isPlaying()) {
            if (v.playing) alSourceStop(s);
            v.playing = v.paused = false;
        } else if (src.isPaused() != v.paused) {
            v.paused = src.isPaused();
            if (v.paused)
                alSourcePause(s);
            else if (!frozen)
                alSourcePlay(s);
        } else if (v.playing && std::fabs(src.time() - v.lastTime) > 0.05) {
            alSourcef(s, AL_SEC_OFFSET, static_cast<float>(src.time()));  // a seek
        }
    } else if (v.playing && !src.isPlaying()) {
        alSourceStop(s);  // the clip ran out in the model
        v.playing = false;
    }
    // A pitch of 0 pauses the OpenAL source but leaves v.paused alone, as that records the model's
    // own pause. Once the pitch is back, the paused source goes on from where it was.
    if (v.playing && !v.paused) {
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (frozen && state == AL_PLAYING) alSourcePause(s);
        if (!frozen && state == AL_PAUSED) alSourcePlay(s);
    }
    alSourcef(s, AL_GAIN, gain);
    alSourcef(s, AL_PITCH, std::clamp(pitch, 0.01f, 8.0f));
    alSourcei(s, AL_LOOPING, src.loop ? AL_TRUE : AL_FALSE);
    v.lastTime = src.time();

    // One-shots: the model keeps them in start order, dropping ended ones; those left over after
    // matching last frame's list in order are new.
    auto shots = src.oneShots();
    if (src.revision() != v.revision) {
        // If A at 0.9 s and B at 0.1 s become B at 0.2 s, A finds no match, B does, and nothing is
        // new. If A at 0.5 s becomes A at 0 s, its time went back, so it counts as a new shot.
        std::size_t j = 0;
        for (const auto& [clip, time] : v.lastShots)
            if (j < shots.size() && shots[j].clip.get() == clip && shots[j].time + 1e-9 >= time) ++j;
        for (std::size_t i = j; i < shots.size(); ++i) {
            if (!shots[i].clip) continue;
            ALuint o = NewSource();
            // With no source left, the remaining new shots are dropped; they still enter lastShots
            // below, so they do not start late.
            if (!o) break;
            alSourcei(o, AL_BUFFER, static_cast<ALint>(Buffer(shots[i].clip)));
            alSourcef(o, AL_GAIN, gain * std::clamp(shots[i].volumeScale, 0.0f, 1.0f));
            alSourcef(o, AL_PITCH, std::clamp(pitch, 0.01f, 8.0f));
            alSourcei(o, AL_LOOPING, AL_FALSE);
            alSourcePlay(o);
            v.oneShotVoices.push_back(o);
        }
        if (shots.empty() && !src.isPlaying())
            for (unsigned o : v.oneShotVoices) alSourceStop(o);  // Stop() ends the one-shots too
    }
    // Refreshed in every call, even when nothing changed, so that the next comparison has current
    // times.
    v.lastShots.clear();
    for (const auto& shot : shots) v.lastShots.emplace_back(shot.clip.get(), shot.time);
    for (auto it = v.oneShotVoices.begin(); it != v.oneShotVoices.end();) {
        ALint state = 0;
        alGetSourcei(*it, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            alSourcei(*it, AL_BUFFER, 0);
            freeSources_.push_back(*it);
            it = v.oneShotVoices.erase(it);
        } else {
            alSourcef(*it, AL_PITCH, std::clamp(pitch, 0.01f, 8.0f));
            ++it;
        }
    }
    // Stored last, because the clip and the one-shots above both compare against the old value.
    v.revision = src.revision();
}

void OpenAlAudio::Sync(const std::vector<Engine::AudioSource*>& sources, const Engine::AudioMixer* mixer) {
    if (!context_) return;
    // Voices still unmarked after the loop belong to sources that are no longer listed. Their key
    // is not dereferenced when they are removed, as the source may already be gone.
    for (auto& [src, v] : voices_) v.seen = false;
    for (Engine::AudioSource* src : sources) {
        auto it = voices_.find(src);
        if (it == voices_.end()) {
            // A source the window has not met: take its state as it stands, so a clip that
            // ended long ago does not start now.
            if (!src->isPlaying() && src->oneShots().empty()) continue;
            Voice fresh;
            it = voices_.emplace(src, fresh).first;
        }
        Voice& v = it->second;
        v.seen = true;
        float db = mixer ? mixer->GroupVolumeDb(src->outputAudioMixerGroup) : 0.0f;
        SyncOne(*src, v, Engine::AudioMixer::DbToLinear(db));
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!it->second.seen) {
            Release(it->second);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Desktop
