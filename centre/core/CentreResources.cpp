#include "centre/core/CentreResources.h"

#include <cstdlib>
#include <system_error>

#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"

namespace VokCenterTool {
namespace {

std::optional<std::filesystem::path>& HostFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// The folder the theme was last registered from: its relative font paths are taken below it.
std::optional<std::filesystem::path>& RegisteredFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::filesystem::path BesideExecutable() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || executable.empty()) return std::filesystem::path("share") / CentreResources::ShareName;
    return executable.parent_path().parent_path() / "share" / CentreResources::ShareName;
}

}  // namespace

std::filesystem::path CentreResources::BuiltInFolder() {
    if (HostFolder()) return *HostFolder();
    if (const char* named = std::getenv(FolderVariable); named && *named) return named;
    return BesideExecutable();
}

void CentreResources::SetBuiltInFolder(std::optional<std::filesystem::path> folder) {
    HostFolder() = std::move(folder);
}

int CentreResources::AddFolder(const std::filesystem::path& folder) {
    // Only the text folders: the fonts beside them are read by the renderer, not kept as text.
    auto& resources = Engine::Services::resources();
    RegisteredFolder() = folder;
    int added = 0;
    for (const char* part : {"VokCenter", "VokCenterDefault"})
        added += resources.AddTextFiles(folder / part, std::string(part) + "/");
    return added;
}

std::filesystem::path CentreResources::ResolveFontPath(const std::filesystem::path& path) {
    if (!path.is_relative()) return path;
    return (RegisteredFolder() ? *RegisteredFolder() : BuiltInFolder()) / path;
}

}  // namespace VokCenterTool
