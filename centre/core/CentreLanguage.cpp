/*
 * Passes both calls straight to Localisation and holds no language state of its own.
 */
#include "centre/core/CentreLanguage.h"

#include "centre/localisation/Localisation.h"

namespace VokCenterTool {

void CentreLanguage::Set(Language language) {
    Localisation::SetLanguage(language);
}

std::string CentreLanguage::CurrentCultureName() {
    return Localisation::GetCurrentCultureName();
}

}  // namespace VokCenterTool
