#pragma once
#include <memory>

#include "centre/elements/BaseElement.h"

namespace VokCenterTool {

class GenericButton;
class VokCenterSocialSettings;

// Links to the maker's social pages and website, opened in the system's handler.
class SocialBarElement : public BaseElement {
public:
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    GenericButton* _twitterButton = nullptr;
    GenericButton* _facebookButton = nullptr;
    GenericButton* _websiteButton = nullptr;
    std::shared_ptr<VokCenterSocialSettings> _settings;
    // NOLINTEND(readability-identifier-naming)

    void OnTwitterClick();
    void OnFacebookClick();
    void OnWebsiteClick();

    void OnStarted() override;
    void ApplyTheme() override;

protected:
    void OnEnable() override;

private:
    void Open(const char* element, const std::string& address);
};

}  // namespace VokCenterTool
