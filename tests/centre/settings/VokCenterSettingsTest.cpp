/*
 * Checks how VokCenterSettings loads its JSON resource on first use, caches the result and falls
 * back to defaults when the resource is absent or breaks a rule. The settings, resources, help
 * desk override and language are process-wide, so the fixture resets them around each test. A test
 * adds its JSON first and then reads a value, since the first read fixes the settings until the
 * next reset. Theme values, the composed API address and the validation of social links are
 * covered too.
 */
#include <gtest/gtest.h>

#include "centre/core/CentreLanguage.h"
#include "centre/core/CentreResources.h"
#include "centre/settings/VokCenterSettings.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"
#include "tests/centre/support/LogCapture.h"

namespace VokCenterTool {
namespace {

class VokCenterSettingsTest : public ::testing::Test {
protected:
    // Cleaned on both sides: before, against state left by other tests in the process, and after,
    // so that none of this fixture's settings leak into them.
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        Engine::Services::resources().Clear();
        VokCenterSettings::Reset();
        VokCenterSettings::SetHelpDeskBaseOverride(std::nullopt);
        CentreLanguage::Set(Language::EN_US);
    }
    // Has to run before the first read after a reset; once the settings object is cached, a
    // resource added later is ignored.
    static void UseSettings(const std::string& json) {
        Engine::Services::resources().AddText(VokCenterSettings::AssetPath(), json);
    }
};

TEST_F(VokCenterSettingsTest, WithoutTheAssetTheFirstReadMakesTheDefaultsOnce) {
    EXPECT_EQ(VokCenterSettings::AssetPath(), "VokCenter/VokCenterSettings");
    VokCenterSettings& first = VokCenterSettings::Instance();
    EXPECT_EQ(VokCenterSettings::FrameRate(), 60);
    EXPECT_TRUE(VokCenterSettings::KeepAcrossScenes());
    EXPECT_FALSE(VokCenterSettings::UseEventSystem());
    EXPECT_FALSE(VokCenterSettings::CheckForOrientation());
    EXPECT_EQ(VokCenterSettings::GameId(), Game::Product1);
    EXPECT_EQ(VokCenterSettings::SupportEmailAddress(), VokCenterSettings::DefaultSupportEmailAddress());
    EXPECT_EQ(VokCenterSettings::Theme(), nullptr);
    EXPECT_EQ(VokCenterSettings::SocialSettings(), nullptr);
    // A later resource does not replace the cached object.
    UseSettings(R"({"frameRate": 30})");
    // Comparing addresses shows that the same object is returned, not an equal one built again.
    EXPECT_EQ(&VokCenterSettings::Instance(), &first);
    EXPECT_EQ(VokCenterSettings::FrameRate(), 60);
}

TEST_F(VokCenterSettingsTest, TheShippedFileGivesEveryProductItsSubdomainAndTheTheme) {
    // Adds the built-in resources before anything reads the settings, so the first read below
    // finds the shipped file.
    ASSERT_GT(CentreResources::AddBuiltIn(), 1);
    EXPECT_EQ(VokCenterSettings::GetGameName(0), "ringtower");
    EXPECT_EQ(VokCenterSettings::GetGameStringId(0), "ringtower-help");
    for (int i = 0; i < kGameCount; ++i) EXPECT_FALSE(VokCenterSettings::GetGameStringId(i).empty()) << i;
    // There are eight products, so 8 is one past the last index. Out-of-range indexes give an
    // empty string and do not throw.
    EXPECT_EQ(VokCenterSettings::GetGameStringId(8), "");
    EXPECT_EQ(VokCenterSettings::GetGameStringId(-1), "");
    EXPECT_EQ(VokCenterSettings::SupportEmailAddress(), VokCenterSettings::DefaultSupportEmailAddress());
    EXPECT_FALSE(VokCenterSettings::TermsPageUrl().empty());
    ASSERT_NE(VokCenterSettings::SocialSettings(), nullptr);
    EXPECT_TRUE(VokCenterSettings::SocialSettings()->Validate());

    const auto theme = VokCenterSettings::Theme();
    ASSERT_NE(theme, nullptr);
    // A theme built without a file serves as the yardstick: the shipped navigation bar colour must
    // equal the built-in one.
    const VokCenterTheme defaults;
    EXPECT_EQ(theme->NavbarBackgroundColor(), defaults.NavbarBackgroundColor());
    EXPECT_EQ(theme->PreloaderErrorForegroundColor(), (Engine::Color{1, 0.55f, 0.55f, 1}));
    EXPECT_EQ(theme->TitleFontSize(), 23);
    EXPECT_EQ(theme->BodyFontSize(), 20);
    EXPECT_EQ(theme->ButtonFontSize(), 23);
    ASSERT_TRUE(theme->BodyFont().has_value());
    EXPECT_NE(theme->BodyFont()->Path.find("DejaVuSans"), std::string::npos);
}

TEST_F(VokCenterSettingsTest, TheApiBaseJoinsTheProductsHostAndTheCultureName) {
    // The gameId "b" selects the second entry, whose subdomain "beta" replaces {0} in the host.
    // The empty objects bring the list to the required eight; a shorter one would be rejected and
    // the defaults used.
    UseSettings(R"({"games": [{"name": "a", "helpDeskSubdomain": "alpha"}, {"name": "b", "helpDeskSubdomain": "beta"},
        {}, {}, {}, {}, {}, {}], "gameId": "b", "helpDeskHost": "https://{0}.desk.example"})");
    CentreLanguage::Set(Language::PT_BR);
    EXPECT_EQ(VokCenterSettings::GetZendeskApiUrl(), "https://beta.desk.example/api/v2/help_center/pt-br/");
    // A host points the help desk at its own server without rebuilding.
    VokCenterSettings::SetHelpDeskBaseOverride("https://127.0.0.1:8443/");
    // The override replaces the product's host but keeps the path and language. Its trailing slash
    // must not produce a double slash before "api".
    EXPECT_EQ(VokCenterSettings::GetZendeskApiUrl(), "https://127.0.0.1:8443/api/v2/help_center/pt-br/");
}

TEST_F(VokCenterSettingsTest, AFileThatBreaksARuleFallsBackToTheDefaultsWithAMessage) {
    // Pairs a faulty file with a fragment its log message must contain, so a rejection for a
    // different reason fails the test. The subdomain case matters because that text becomes part
    // of a host name: a dot, slash or question mark could change which server is addressed.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not a JSON object"},
        {R"({"frameRate": "fast"})", "frameRate"},
        {R"({"gameId": "nosuch"})", "gameId"},
        {R"({"games": [{"helpDeskSubdomain": "evil.example/x?"}, {}, {}, {}, {}, {}, {}, {}]})", "subdomain"},
        {R"({"games": [{}]})", "eight products"},
        {R"({"theme": {"titleFontSize": 0}})", "titleFontSize"},
        {R"({"theme": {"overlayBackgroundColor": [2, 0, 0]}})", "overlayBackgroundColor"},
    };
    for (const auto& [json, message] : cases) {
        SCOPED_TRACE(json);
        // Without this reset the defaults cached by the previous case would answer, and the new
        // file would not be read.
        Clean();
        UseSettings(json);
        CentreTests::LogCapture log;
        EXPECT_EQ(VokCenterSettings::FrameRate(), 60);
        EXPECT_EQ(VokCenterSettings::Theme(), nullptr);
        // Two values were read but one message is expected: the fallback is cached after the first
        // read, so the file is not parsed and reported again.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(message), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(VokCenterSettingsTest, SocialLinksValidateOnlyWhenAllThreeAreWebAddresses) {
    const std::string good = "https://www.velmora.example/";
    // The first row shows that plain http, an upper-case scheme, a port, a query and a fragment
    // are accepted. Each later row spoils one of the three addresses: a wrong scheme, a relative
    // path, an empty text, a missing host, a space in the host, or a port above 65535.
    const std::tuple<std::string, std::string, std::string, bool> cases[] = {
        {good, "http://facebook.example/v", "HTTPS://x.example:8080/p?q#f", true},
        {"ftp://files.example/", good, good, false},
        {good, "/relative/path", good, false},
        {good, good, "", false},
        {good, good, "https://", false},
        {good, "https://bad host.example/", good, false},
        {"mailto:someone@velmora.example", good, good, false},
        {good, good, "https://x.example:99999999/", false},
    };
    for (const auto& [twitter, facebook, website, valid] : cases)
        EXPECT_EQ(VokCenterSocialSettings(twitter, facebook, website).Validate(), valid)
            << twitter << " " << facebook << " " << website;
}

}  // namespace
}  // namespace VokCenterTool
