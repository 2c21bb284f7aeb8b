#pragma once
#include <filesystem>
#include <optional>

namespace VokCenterTool {

// The centre's built-in resources (its settings, theme, string tables and the fonts the theme
// names) are files below one folder, registered with the engine's resource service under their
// relative names.
class CentreResources {
public:
    // Environment variable that names the folder when the host set none.
    static constexpr const char* FolderVariable = "VOK_CENTRE_CONTENT_DIR";
    // Folder name below a share/ folder: an installed copy and this build keep the content there.
    static constexpr const char* ShareName = "VokCenterTool";

    // The folder in use: the one the host set, else $VOK_CENTRE_CONTENT_DIR, else
    // share/VokCenterTool in the folder above the running executable's (an installed host in
    // PREFIX/bin, or a program of this build's bin/ or tests/).
    static std::filesystem::path BuiltInFolder();
    // A host that ships the content elsewhere (an app bundle, a phone's assets) says where;
    // nullopt goes back to the lookup above.
    static void SetBuiltInFolder(std::optional<std::filesystem::path> folder);

    // Registers the settings, theme and string tables below the folder; returns how many.
    static int AddFolder(const std::filesystem::path& folder);
    static int AddBuiltIn() { return AddFolder(BuiltInFolder()); }

    // A font file the theme names: a relative path is taken below the folder last added (the
    // built-in one before any).
    static std::filesystem::path ResolveFontPath(const std::filesystem::path& path);
};

}  // namespace VokCenterTool
