#pragma once
#include <filesystem>

namespace Engine {
class Resources;
}

namespace VokCenterTool {

// The centre's built-in string tables: files <root>/VokCenterDefault/Localisation/<culture>.xml,
// served by the engine's resource service under "VokCenterDefault/Localisation/<culture>".
class StringTableResources {
public:
    // The centre's resource root (CentreResources::BuiltInFolder).
    static std::filesystem::path DefaultRoot();
    // Registers every table below root; returns how many were added.
    static int Register(Engine::Resources& resources, const std::filesystem::path& root = DefaultRoot());
};

}  // namespace VokCenterTool
