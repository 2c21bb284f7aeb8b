/*
 * Delegates the culture name lookup to CultureName without adding rules.
 */
#include "centre/core/Utils.h"

#include "centre/localisation/CultureName.h"

namespace VokCenterTool {

Language Utils::GetLanguage(const std::string& cultureName) const {
    return CultureName::GetLanguage(cultureName);
}

}  // namespace VokCenterTool
