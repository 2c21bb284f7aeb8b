/*
 * Keeps named dB values and lets groups refer to them by name. Lookups are linear scans, and a
 * group resolves its parameter each time its volume is read. A SetFloat therefore shows at the
 * next read, and a group may be added before its parameter is exposed.
 */
#include "platform/engine/audio/AudioMixer.h"

#include <cmath>

namespace Engine {

const AudioMixer::Parameter* AudioMixer::Find(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

void AudioMixer::ExposeParameter(std::string name, float defaultValue) {
    // Exposing a name again resets its current value too, and keeps names unique.
    if (auto* p = Find(name)) {
        p->defaultValue = defaultValue;
        p->value = defaultValue;
        return;
    }
    parameters_.push_back({std::move(name), defaultValue, defaultValue});
}

bool AudioMixer::HasParameter(std::string_view name) const {
    return Find(name) != nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto* p = Find(name);
    if (!p) return false;
    p->value = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Parameter* p = Find(name);
    if (!p) return false;
    value = p->value;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto* p = Find(name);
    if (!p) return false;
    p->value = p->defaultValue;
    return true;
}

void AudioMixer::AddGroup(std::string group, std::string volumeParameter) {
    for (auto& g : groups_)
        if (g.name == group) {
            g.parameter = std::move(volumeParameter);
            return;
        }
    groups_.push_back({std::move(group), std::move(volumeParameter)});
}

bool AudioMixer::HasGroup(std::string_view group) const {
    for (const auto& g : groups_)
        if (g.name == group) return true;
    return false;
}

float AudioMixer::GroupVolumeDb(std::string_view group) const {
    for (const auto& g : groups_)
        if (g.name == group) {
            // No parameter name, or one that is not exposed, reads as 0 dB, which is unchanged
            // volume.
            const Parameter* p = g.parameter.empty() ? nullptr : Find(g.parameter);
            return p ? p->value : 0;
        }
    return 0;
}

float AudioMixer::DbToLinear(float db) {
    // Written as a negated test so that NaN also gives silence. Above the floor, -20 dB becomes
    // 10^-1 = 0.1.
    if (!(db > kSilentDb)) return 0;
    return std::pow(10.0f, db / 20.0f);
}

}  // namespace Engine
