/*
 * Names the built-in content folder and hands folders to the engine's resource service, returning
 * its count unchanged.
 */
#include "centre/core/CentreResources.h"

#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"

#ifndef VOK_CENTRE_CONTENT_DIR
// Being relative, this fallback depends on the working directory.
#define VOK_CENTRE_CONTENT_DIR "content/centre"
#endif

namespace VokCenterTool {

std::filesystem::path CentreResources::BuiltInFolder() {
    return VOK_CENTRE_CONTENT_DIR;
}

int CentreResources::AddFolder(const std::filesystem::path& folder) {
    return Engine::Services::resources().AddTextFiles(folder);
}

}  // namespace VokCenterTool
