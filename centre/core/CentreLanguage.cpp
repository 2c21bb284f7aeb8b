#include "centre/core/CentreLanguage.h"

#include "centre/localisation/CultureName.h"

namespace VokCenterTool {
namespace {
// Until the string tables are wired in, the language is kept here.
Language& Current() {
    static Language language = Language::EN_US;
    return language;
}
}  // namespace

void CentreLanguage::Set(Language language) {
    Current() = language;
}

std::string CentreLanguage::CurrentCultureName() {
    return CultureName::GetCultureName(Current());
}

}  // namespace VokCenterTool
