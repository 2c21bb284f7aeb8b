#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "centre/localisation/Language.h"
#include "centre/settings/Game.h"
#include "centre/settings/VokCenterSocialSettings.h"
#include "centre/settings/VokCenterTheme.h"

namespace VokCenterTool {

// Everything configurable about the centre, loaded once from the built-in resource
// "VokCenter/VokCenterSettings" (a JSON text; see content/centre/VokCenter/VokCenterSettings.json
// for its members). Without that resource a settings object with the defaults below is used,
// without theme and social links. Every static property goes through Instance(). Main thread.
class VokCenterSettings {
public:
    static constexpr const char* SettingsFolder = "VokCenter";
    static constexpr const char* SettingsAssetName = "VokCenterSettings";
    static constexpr const char* SettingsAssetExtension = ".asset";
    // Appended to the help-desk host; {1} is the culture name.
    static constexpr const char* kHelpCenterApiPath = "/api/v2/help_center/{1}/";

    static VokCenterSettings& Instance();
    // Forgets the cached instance: the next read loads the resource again (for hosts that
    // replace the resource, and for tests).
    static void Reset();
    // Builds a settings object from the file's text; members it leaves out keep their defaults.
    // Theme references are looked up among the built-in resources. Throws std::invalid_argument
    // naming the member at fault.
    static std::unique_ptr<VokCenterSettings> FromJsonText(const std::string& text);

    // Configuration from the file.
    static std::string DefaultSupportEmailAddress();
    static std::string TermsPageUrl();
    // The help-centre API base pattern: the host pattern ({0} the subdomain) and the API path.
    static std::string ZendeskApi();
    static std::string GetGameStringId(int index);  // "" for an index outside 0-7
    static std::string GetGameName(int index);
    // The product's help-centre API base in the current language, e.g.
    // https://SUBDOMAIN.zendesk.com/api/v2/help_center/pt-br/
    static std::string GetZendeskApiUrl();
    // The same base for another culture ("en-us").
    static std::string GetZendeskApiUrl(const std::string& cultureName);

    // A host (the demo against a local server) may point the help desk at another address,
    // e.g. "https://127.0.0.1:8443"; it replaces the host pattern. nullopt goes back to it.
    static void SetHelpDeskBaseOverride(std::optional<std::string> base);

    static Game GameId() { return Instance()._gameId; }
    static void SetGameId(Game game) { Instance()._gameId = game; }
    static std::shared_ptr<VokCenterTheme> Theme() { return Instance()._theme; }
    static void SetTheme(std::shared_ptr<VokCenterTheme> theme) { Instance()._theme = std::move(theme); }
    static std::shared_ptr<VokCenterSocialSettings> SocialSettings() { return Instance()._socialSettings; }
    static void SetSocialSettings(std::shared_ptr<VokCenterSocialSettings> social) {
        Instance()._socialSettings = std::move(social);
    }
    static std::string SupportEmailAddress() { return Instance()._supportEmailAddress; }
    static void SetSupportEmailAddress(std::string address) { Instance()._supportEmailAddress = std::move(address); }
    // Part of the settings, but nothing applies it: the host keeps its own frame rate.
    static std::int32_t FrameRate() { return Instance()._frameRate; }
    static void SetFrameRate(std::int32_t rate) { Instance()._frameRate = rate; }
    static bool CheckForOrientation() { return Instance()._checkForOrientation; }
    static void SetCheckForOrientation(bool on) { Instance()._checkForOrientation = on; }
    static bool KeepAcrossScenes() { return Instance()._keepAcrossScenes; }
    static void SetKeepAcrossScenes(bool on) { Instance()._keepAcrossScenes = on; }
    static bool UseEventSystem() { return Instance()._useEventSystem; }
    static void SetUseEventSystem(bool on) { Instance()._useEventSystem = on; }

    // The user, username and language of the last opening of the centre.
    static std::int64_t UserId;
    static std::string Username;
    static VokCenterTool::Language Language;

    static std::string AssetPath();  // "VokCenter/VokCenterSettings"

private:
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    Game _gameId = Game::Product1;
    std::shared_ptr<VokCenterTheme> _theme;
    std::shared_ptr<VokCenterSocialSettings> _socialSettings;
    std::string _supportEmailAddress;
    std::int32_t _frameRate = 60;
    bool _checkForOrientation = false;
    bool _keepAcrossScenes = true;
    bool _useEventSystem = false;
    // NOLINTEND(readability-identifier-naming)

    std::array<std::string, kGameCount> gameNames_;
    std::array<std::string, kGameCount> gameStringIds_;
    std::string helpDeskHost_;
    std::string defaultSupportEmailAddress_;
    std::string termsPageUrl_;

    VokCenterSettings();
    static std::unique_ptr<VokCenterSettings>& Cached();
};

}  // namespace VokCenterTool
