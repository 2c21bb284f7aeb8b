#pragma once
#include <string>

namespace VokCenterTool {

// The three social link addresses inside the settings.
class VokCenterSocialSettings {
public:
    VokCenterSocialSettings() = default;
    VokCenterSocialSettings(std::string twitter, std::string facebook, std::string website)
        : _twitterProfileAddress(std::move(twitter)),
          _facebookProfileAddress(std::move(facebook)),
          _websiteAddress(std::move(website)) {}

    const std::string& TwitterProfileAddress() const { return _twitterProfileAddress; }
    const std::string& FacebookProfileAddress() const { return _facebookProfileAddress; }
    const std::string& WebsiteAddress() const { return _websiteAddress; }

    // True only when all three are absolute http or https addresses (all three are checked).
    bool Validate() const;

private:
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    std::string _twitterProfileAddress;
    std::string _facebookProfileAddress;
    std::string _websiteAddress;
    // NOLINTEND(readability-identifier-naming)
};

}  // namespace VokCenterTool
