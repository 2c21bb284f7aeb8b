/*
 * Offers the string table files under a content root to the resource service, using the same
 * folder name that Localisation::GetTablePath puts before a culture, so registered and requested
 * names agree.
 */
#include "centre/localisation/StringTableResources.h"

#include <string>

#include "centre/localisation/Localisation.h"
#include "platform/engine/services/Resources.h"

#ifndef VOK_CENTRE_CONTENT_DIR
#define VOK_CENTRE_CONTENT_DIR "content/centre"
#endif

namespace VokCenterTool {

std::filesystem::path StringTableResources::DefaultRoot() {
    return VOK_CENTRE_CONTENT_DIR;
}

int StringTableResources::Register(Engine::Resources& resources, const std::filesystem::path& root) {
    const std::string folder(Localisation::DefaultLocalisationFolder);
    return resources.AddTextFiles(root / folder, folder + "/");
}

}  // namespace VokCenterTool
