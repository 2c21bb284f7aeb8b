/*
 * Reads the centre's settings from a JSON resource and builds the help-desk address from them.
 * Instance loads them on first use through FromJsonText and caches the result, or caches built-in
 * defaults when the resource is absent or cannot be read; the static getters work from that cached
 * object. FromJsonText throws on a malformed member, so one bad value rejects the whole file.
 * Reset empties the cache, and the next Instance call reads the resource again.
 */
#include "centre/settings/VokCenterSettings.h"

#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "centre/core/CentreLanguage.h"
#include "centre/core/VokLogger.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"

namespace VokCenterTool {

// These belong to the class, not to the cached object, so Reset leaves them as they are.
std::int64_t VokCenterSettings::UserId = 0;
std::string VokCenterSettings::Username;
VokCenterTool::Language VokCenterSettings::Language = VokCenterTool::Language::EN_US;

namespace {

// Used only when the settings file does not say (or is absent): the help desk's usual host
// pattern and no addresses of our own.
constexpr const char* kFallbackHelpDeskHost = "https://{0}.zendesk.com";

// A local static is built on first use, so it does not depend on the order in which other files'
// globals are set up. Reset does not clear it.
std::optional<std::string>& HelpDeskBaseOverride() {
    static std::optional<std::string> base;
    return base;
}

// Marked noreturn because callers go on to use the value right after the check.
[[noreturn]] void Bad(const std::string& member, const std::string& why) {
    throw std::invalid_argument("settings member \"" + member + "\": " + why);
}

// An absent member and an explicit null both give the fallback; a value of another type is an
// error.
std::string ReadString(const nlohmann::json& json, const char* member, std::string fallback) {
    auto it = json.find(member);
    if (it == json.end() || it->is_null()) return fallback;
    if (!it->is_string()) Bad(member, "expected a string");
    return it->get<std::string>();
}

// Stricter than ReadString: null is rejected here, and only an absent member gives the fallback.
bool ReadBool(const nlohmann::json& json, const char* member, bool fallback) {
    auto it = json.find(member);
    if (it == json.end()) return fallback;
    if (!it->is_boolean()) Bad(member, "expected true or false");
    return it->get<bool>();
}

// Replaces each occurrence and searches on behind the inserted value, so a value that contains the
// placeholder cannot make the loop run forever.
std::string Replace(std::string text, std::string_view placeholder, std::string_view value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

}  // namespace

VokCenterSettings::VokCenterSettings() : helpDeskHost_(kFallbackHelpDeskHost) {}

std::unique_ptr<VokCenterSettings>& VokCenterSettings::Cached() {
    static std::unique_ptr<VokCenterSettings> instance;
    return instance;
}

std::string VokCenterSettings::AssetPath() {
    return std::string(SettingsFolder) + "/" + SettingsAssetName;
}

// The returned reference holds until Reset destroys the object, so callers should not keep it.
VokCenterSettings& VokCenterSettings::Instance() {
    auto& cached = Cached();
    if (cached) return *cached;
    if (const std::string* text = Engine::Services::resources().GetText(AssetPath())) {
        try {
            cached = FromJsonText(*text);
        } catch (const std::exception& e) {
            VokLogger::LogError(std::string("The settings could not be read, using the defaults: ") + e.what());
        }
    }
    // The defaults are cached as well, so a bad file is reported once and not parsed again on each
    // call.
    if (!cached) cached.reset(new VokCenterSettings());
    return *cached;
}

void VokCenterSettings::Reset() {
    Cached().reset();
}

std::unique_ptr<VokCenterSettings> VokCenterSettings::FromJsonText(const std::string& text) {
    // With exceptions turned off, broken JSON comes back as a discarded value, so it ends in the
    // same error as valid JSON that is not an object.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::invalid_argument("the settings are not a JSON object");
    std::unique_ptr<VokCenterSettings> s(new VokCenterSettings());

    if (auto it = json.find("games"); it != json.end()) {
        if (!it->is_array() || it->size() != kGameCount) Bad("games", "expected a list of eight products");
        // The position in the list is the value of Game: the third entry, index 2, describes
        // Product3. Reordering the list changes which product an id means.
        for (int i = 0; i < kGameCount; ++i) {
            const auto& game = (*it)[static_cast<std::size_t>(i)];
            if (!game.is_object()) Bad("games", "each product is {\"name\": ..., \"helpDeskSubdomain\": ...}");
            s->gameNames_[static_cast<std::size_t>(i)] = ReadString(game, "name", "");
            std::string subdomain = ReadString(game, "helpDeskSubdomain", "");
            // It becomes part of a host name: letters, digits and hyphens only.
            for (char c : subdomain)
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
                    Bad("games", "a help-desk subdomain may hold only letters, digits and '-'");
            s->gameStringIds_[static_cast<std::size_t>(i)] = std::move(subdomain);
        }
    }
    // Read after the games, because a product may be given by name as well as by number: 3 means
    // Product4, and a name is looked up in the list just filled. If two products share a name, the
    // later one wins.
    if (auto it = json.find("gameId"); it != json.end()) {
        int index = -1;
        if (it->is_number_integer()) {
            index = it->get<int>();
        } else if (it->is_string()) {
            for (int i = 0; i < kGameCount; ++i)
                if (s->gameNames_[static_cast<std::size_t>(i)] == it->get<std::string>()) index = i;
        }
        // The starting value of -1 also lands here when a name is unknown or the member is neither
        // an integer nor a string.
        if (index < 0 || index >= kGameCount) Bad("gameId", "not one of the eight products");
        s->_gameId = static_cast<Game>(index);
    }

    s->helpDeskHost_ = ReadString(json, "helpDeskHost", kFallbackHelpDeskHost);
    // Only a warning: a single shared host is allowed. An explicitly empty host is kept and not
    // reported.
    if (s->helpDeskHost_.find("{0}") == std::string::npos && !s->helpDeskHost_.empty())
        VokLogger::LogWarning("The help-desk host has no {0}: every product shares it", s.get());
    s->defaultSupportEmailAddress_ = ReadString(json, "defaultSupportEmailAddress", "");
    s->termsPageUrl_ = ReadString(json, "termsPageUrl", "");
    // Falls back to the default address, so that one has to be read first.
    s->_supportEmailAddress = ReadString(json, "supportEmailAddress", s->defaultSupportEmailAddress_);

    if (auto it = json.find("frameRate"); it != json.end()) {
        // Checked as a 64-bit number before it is narrowed. Cut to 32 bits first, 4294967297 would
        // become 1 and pass the range check.
        if (!it->is_number_integer() || it->get<std::int64_t>() < 1 || it->get<std::int64_t>() > 1000)
            Bad("frameRate", "expected a whole number from 1 to 1000");
        s->_frameRate = it->get<std::int32_t>();
    }
    // The current value serves as the fallback, so an absent member keeps the default the object
    // was built with.
    s->_checkForOrientation = ReadBool(json, "checkForOrientation", s->_checkForOrientation);
    s->_keepAcrossScenes = ReadBool(json, "keepAcrossScenes", s->_keepAcrossScenes);
    s->_useEventSystem = ReadBool(json, "useEventSystem", s->_useEventSystem);

    if (auto it = json.find("socialSettings"); it != json.end() && !it->is_null()) {
        if (!it->is_object()) Bad("socialSettings", "expected an object");
        s->_socialSettings = std::make_shared<VokCenterSocialSettings>(ReadString(*it, "twitterProfileAddress", ""),
                                                                       ReadString(*it, "facebookProfileAddress", ""),
                                                                       ReadString(*it, "websiteAddress", ""));
    }

    // The theme is an asset of its own, named relative to the settings folder, or given inline.
    if (auto it = json.find("theme"); it != json.end() && !it->is_null()) {
        if (it->is_object()) {
            // Turned back into text so that an inline theme and a theme resource go through the
            // same parser. An error thrown there rejects the settings too.
            s->_theme = VokCenterTheme::FromJsonText(it->dump());
        } else if (it->is_string()) {
            // For example, "dark.json" is looked up as that name inside the settings folder. If it
            // is not found, the settings load without it and a warning is logged, whereas a theme
            // of the wrong type is an error.
            const std::string path = std::string(SettingsFolder) + "/" + it->get<std::string>();
            if (const std::string* theme = Engine::Services::resources().GetText(path))
                s->_theme = VokCenterTheme::FromJsonText(*theme);
            else
                VokLogger::LogWarning("The theme \"" + path + "\" is not among the resources", s.get());
        } else {
            Bad("theme", "expected a resource name or an object");
        }
    }
    return s;
}

std::string VokCenterSettings::DefaultSupportEmailAddress() {
    return Instance().defaultSupportEmailAddress_;
}

std::string VokCenterSettings::TermsPageUrl() {
    return Instance().termsPageUrl_;
}

// An override takes the place of the configured host, and the settings are then not consulted
// here. Trailing slashes are dropped, so "host//" and "host" give the same result. Placeholders
// are still in the returned text; GetZendeskApiUrl fills them.
std::string VokCenterSettings::ZendeskApi() {
    const auto& base = HelpDeskBaseOverride();
    std::string host = base ? *base : Instance().helpDeskHost_;
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + kHelpCenterApiPath;
}

// An index outside 0 to 7 gives an empty string without loading the settings.
std::string VokCenterSettings::GetGameStringId(int index) {
    if (index < 0 || index >= kGameCount) return {};
    return Instance().gameStringIds_[static_cast<std::size_t>(index)];
}

std::string VokCenterSettings::GetGameName(int index) {
    if (index < 0 || index >= kGameCount) return {};
    return Instance().gameNames_[static_cast<std::size_t>(index)];
}

std::string VokCenterSettings::GetZendeskApiUrl() {
    return GetZendeskApiUrl(CentreLanguage::CurrentCultureName());
}

// Fills {0} with the subdomain of the current product and then {1} with the culture name:
// "{0}.zendesk.com" with the subdomain "demo" becomes "demo.zendesk.com". A subdomain from the
// settings file holds only letters, digits and hyphens, so it cannot bring in a {1} for the second
// step to replace.
std::string VokCenterSettings::GetZendeskApiUrl(const std::string& cultureName) {
    const std::string subdomain = GetGameStringId(static_cast<int>(GameId()));
    return Replace(Replace(ZendeskApi(), "{0}", subdomain), "{1}", cultureName);
}

// Passing nullopt returns to the configured host. The address is built anew on each call, so the
// change shows in the next one.
void VokCenterSettings::SetHelpDeskBaseOverride(std::optional<std::string> base) {
    HelpDeskBaseOverride() = std::move(base);
}

}  // namespace VokCenterTool
