/*
 * Makes the built-in string tables available to the engine's resource service under the same
 * folder name that Localisation looks them up by.
 */
#include "centre/localisation/StringTableResources.h"

#include <string>

#include "centre/core/CentreResources.h"
#include "centre/localisation/Localisation.h"
#include "platform/engine/services/Resources.h"

namespace VokCenterTool {

std::filesystem::path StringTableResources::DefaultRoot() {
    return CentreResources::BuiltInFolder();
}

int StringTableResources::Register(Engine::Resources& resources, const std::filesystem::path& root) {
    const std::string folder(Localisation::DefaultLocalisationFolder);
    // The prefix needs its closing slash, as the culture name follows it directly.
    return resources.AddTextFiles(root / folder, folder + "/");
}

}  // namespace VokCenterTool
