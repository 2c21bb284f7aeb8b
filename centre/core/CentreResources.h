#pragma once
#include <filesystem>

namespace VokCenterTool {

// The centre's built-in resources (its settings, theme and string tables) are files below one
// folder, registered with the engine's resource service under their relative names.
class CentreResources {
public:
    // The folder the build was made with (content/centre of the source tree).
    static std::filesystem::path BuiltInFolder();
    // Registers every file below the folder; returns how many.
    static int AddFolder(const std::filesystem::path& folder);
    static int AddBuiltIn() { return AddFolder(BuiltInFolder()); }
};

}  // namespace VokCenterTool
