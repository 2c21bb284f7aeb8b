#pragma once
#include <string>

#include "centre/localisation/Language.h"

namespace VokCenterTool {

// The lifecycle's and the settings' one way to the current language: opening the centre sets
// it, the help-desk address reads its culture name. It forwards to Localisation.
class CentreLanguage {
public:
    static void Set(Language language);
    static std::string CurrentCultureName();
};

}  // namespace VokCenterTool
