#pragma once
#include <string>
#include <string_view>

#include "centre/elements/BaseElement.h"

namespace VokCenterTool {

class ContactButtonElement;
class SocialBarElement;
class TextElement;
class TitleElement;

// The help centre's bottom band: "contact us", its description, the social links and the
// contact button.
class FooterBarElement : public BaseElement {
public:
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    TitleElement* _titleText = nullptr;
    TextElement* _bodyText = nullptr;
    SocialBarElement* _socialBar = nullptr;
    ContactButtonElement* _contactButton = nullptr;
    // NOLINTEND(readability-identifier-naming)

    // Both setters show the text converted from HTML to label markup.
    std::string TitleText() const;
    void SetTitleText(std::string_view text);
    std::string BodyText() const;
    void SetBodyText(std::string_view text);
    SocialBarElement* SocialBar() const { return _socialBar; }
    ContactButtonElement* ContactButton() const { return _contactButton; }

    // Its texts and the contact button's in the current language.
    void ApplyTexts();

    void ApplyTheme() override;

protected:
    void OnEnable() override { ApplyTexts(); }
};

}  // namespace VokCenterTool
