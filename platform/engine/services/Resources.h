#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/render/AnimationClip.h"
#include "platform/engine/services/Picture.h"

namespace Engine {

// Built-in resources by name ("Sprites/Gem", "VokCenterDefault/Localisation/en"): pictures,
// sound clips, animation clips and text assets, registered by the scene builder or the desktop
// layer before they are looked up. Adding under a name already used replaces the entry.
// Main thread only.
class Resources {
public:
    void AddPicture(Picture picture);
    const Picture* GetPicture(std::string_view name) const;

    void AddAudioClip(std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> GetAudioClip(std::string_view name) const;

    void AddAnimationClip(std::shared_ptr<const AnimationClip> clip);
    std::shared_ptr<const AnimationClip> GetAnimationClip(std::string_view name) const;

    void AddText(std::string name, std::string content);
    const std::string* GetText(std::string_view name) const;

    // Registers every regular file below `folder` as a text asset named prefix + its relative
    // path without extension, with '/' separators. Returns how many were added.
    int AddTextFiles(const std::filesystem::path& folder, std::string_view prefix = {});

    void Clear();

private:
    struct Text {
        std::string name;
        std::string content;
    };
    std::vector<Picture> pictures_;
    std::vector<std::shared_ptr<const AudioClip>> audioClips_;
    std::vector<std::shared_ptr<const AnimationClip>> animationClips_;
    std::vector<Text> texts_;
};

}  // namespace Engine
