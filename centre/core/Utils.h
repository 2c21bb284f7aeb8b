/*
 * Offers the lookup from culture name to Language without state.
 */
#pragma once
#include <string>

#include "centre/localisation/Language.h"

namespace VokCenterTool {

class Utils {
public:
    Language GetLanguage(const std::string& cultureName) const;
};

}  // namespace VokCenterTool
