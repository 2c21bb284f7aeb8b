/*
 * Composes a support e-mail as a mailto address and hands it to the system when the button is
 * clicked. The click listener added in OnStarted leads through OnContactClick to OpenEmail, which
 * takes the finished address from EmailAddress. The label and the address text are looked up in
 * Localisation at each call, so they follow the current language.
 */
#include "centre/helpcentre/ContactButtonElement.h"

#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterEventArgs.h"
#include "centre/localisation/Localisation.h"
#include "centre/settings/VokCenterSettings.h"
#include "centre/settings/VokCenterTheme.h"
#include "centre/text/StringExtension.h"
#include "platform/engine/services/Device.h"
#include "platform/engine/services/Services.h"
#include "platform/engine/services/UrlOpener.h"

namespace VokCenterTool {

void ContactButtonElement::ApplyTexts() {
    SetText(Localisation::GetString("send_email"));
}

void ContactButtonElement::OnStarted() {
    OnClick().AddListener([this] { OnContactClick(); });
}

std::string ContactButtonElement::EmailAddress() {
    const std::string configured = VokCenterSettings::SupportEmailAddress();
    // A configured address that fails the validity check is replaced by the default one, not
    // reported.
    const std::string recipient =
        StringExtension::IsValidEmail(configured) ? configured : VokCenterSettings::DefaultSupportEmailAddress();
    const Engine::Device& device = Engine::Services::device();
    const std::string deviceText =
        device.deviceModel + " - " + device.operatingSystem + " [" + device.systemLanguage + "]";
    // Either form leaves a blank line before the localised text: without a name the extra newline
    // does it, with one the name's line ends in two.
    const std::string usernameLine =
        VokCenterSettings::Username.empty() ? "\n" : "Username: " + VokCenterSettings::Username + "\n\n";
    const std::string body = "G:" + VokCenterSettings::GetGameStringId(static_cast<int>(VokCenterSettings::GameId())) +
                             "\n U:" + std::to_string(VokCenterSettings::UserId) + "\n V:" + device.applicationVersion +
                             "\n L:" + Localisation::GetCurrentCultureName() + "\n D:" + deviceText + "\n" +
                             usernameLine + Localisation::GetString("support_email_body") + "\n\n";
    // Subject and body are escaped separately, because a raw & or line break inside them would
    // break the mailto query.
    const std::string subject = StringExtension::Escape(Localisation::GetString("support_email_subject"));
    return "mailto:" + recipient + "?subject=" + subject + "&body=" + StringExtension::Escape(body);
}

void ContactButtonElement::OpenEmail() {
    // Built before the event goes out, so nothing a listener changes reaches this e-mail.
    const std::string address = EmailAddress();
    VokCenter::TriggerEvent(VokCenterEventArgs("Contact", VokCenterEventType::Interaction));
    Engine::Services::urlOpener().OpenURL(address);
}

void ContactButtonElement::ApplyTheme() {
    auto theme = Theme();
    if (!theme) return;
    ApplyButtonTheme(theme->ButtonFontSize(), theme->GenericButtonForegroundColor(),
                     theme->GenericButtonBackgroundColor(), false);
}

}  // namespace VokCenterTool
