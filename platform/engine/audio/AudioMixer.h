#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// The mixer: exposed float parameters (volumes in dB) that game code sets by name, and groups
// whose volume follows one of them. The desktop audio reads group volumes for each source's
// output group.
class AudioMixer {
public:
    static constexpr float kSilentDb = -80;

    explicit AudioMixer(std::string name = "Master") : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // Declares a parameter and the value ClearFloat returns it to.
    void ExposeParameter(std::string name, float defaultValue = 0);
    bool HasParameter(std::string_view name) const;

    // False (and nothing changes) for a parameter that is not exposed.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    bool ClearFloat(std::string_view name);

    // A group whose volume is the given parameter's value (no parameter: 0 dB).
    void AddGroup(std::string group, std::string volumeParameter = {});
    bool HasGroup(std::string_view group) const;
    // The group's volume in dB; 0 for an unknown group or the master ("").
    float GroupVolumeDb(std::string_view group) const;

    // dB to a gain factor; kSilentDb and below are silence.
    static float DbToLinear(float db);

private:
    struct Parameter {
        std::string name;
        float value;
        float defaultValue;
    };
    struct Group {
        std::string name;
        std::string parameter;
    };
    const Parameter* Find(std::string_view name) const;
    Parameter* Find(std::string_view name) { return const_cast<Parameter*>(std::as_const(*this).Find(name)); }

    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<Group> groups_;
};

}  // namespace Engine
