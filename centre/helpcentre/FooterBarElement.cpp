/*
 * Puts the localised texts on the footer's title, body and contact button, and colours its
 * background from the theme. The child pointers are checked before use, so a footer without one of
 * them skips that part.
 */
#include "centre/helpcentre/FooterBarElement.h"

#include "centre/elements/TitleElement.h"
#include "centre/helpcentre/ContactButtonElement.h"
#include "centre/localisation/Localisation.h"
#include "centre/settings/VokCenterTheme.h"
#include "centre/text/StringExtension.h"

namespace VokCenterTool {

void FooterBarElement::ApplyTexts() {
    SetTitleText(Localisation::GetString("contact_us"));
    SetBodyText(Localisation::GetString("contact_us_description"));
    if (_contactButton) _contactButton->ApplyTexts();
}

std::string FooterBarElement::TitleText() const {
    // Reads back what the label holds, which is the converted markup and not the HTML passed to
    // the setter.
    return _titleText ? _titleText->Text() : std::string();
}

void FooterBarElement::SetTitleText(std::string_view text) {
    if (_titleText) _titleText->SetText(StringExtension::ConvertHtmlTags(text));
}

std::string FooterBarElement::BodyText() const {
    return _bodyText ? _bodyText->Text() : std::string();
}

void FooterBarElement::SetBodyText(std::string_view text) {
    if (_bodyText) _bodyText->SetText(StringExtension::ConvertHtmlTags(text));
}

void FooterBarElement::ApplyTheme() {
    auto theme = Theme();
    // Without a theme the bar is not marked as themed either.
    if (!theme) return;
    StyleBackground(theme->GenericElementBackgroundColor());
    MarkThemed();
}

}  // namespace VokCenterTool
