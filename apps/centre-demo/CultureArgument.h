#pragma once
#include <string>

#include "centre/localisation/Language.h"

namespace CentreDemo {

// A --language value read as the centre reads a culture (Localisation::ToLanguage): any case, a
// start such as "pt" or "PT", and en-us for one that matches no table, said on standard error.
class CultureArgument {
public:
    static VokCenterTool::Language Read(const std::string& culture);
};

}  // namespace CentreDemo
