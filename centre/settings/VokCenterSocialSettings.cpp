/*
 * Puts each stored link through the same URI test, so a default-constructed object, whose three
 * addresses are empty, does not validate.
 */
#include "centre/settings/VokCenterSocialSettings.h"

#include "centre/text/StringExtension.h"

namespace VokCenterTool {

bool VokCenterSocialSettings::Validate() const {
    const bool twitter = StringExtension::IsValidUri(_twitterProfileAddress);
    const bool facebook = StringExtension::IsValidUri(_facebookProfileAddress);
    const bool website = StringExtension::IsValidUri(_websiteAddress);
    return twitter && facebook && website;
}

}  // namespace VokCenterTool
