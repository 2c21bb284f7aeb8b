/*
 * Checks how the settings are read from a JSON text resource, cached on first use and turned into
 * product names, addresses, a theme and social links. The settings, the resources and the chosen
 * language are global, so the fixture resets them around each test, and a test must supply its
 * JSON before the first read. Two helpers compute colour contrast, with which the shipped theme is
 * held to a readable minimum.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "centre/core/CentreLanguage.h"
#include "centre/core/CentreResources.h"
#include "centre/settings/VokCenterSettings.h"
#include "centre/settings/VokCenterTheme.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"
#include "tests/centre/support/LogCapture.h"

namespace VokCenterTool {
namespace {

// Cleaning both before and after means that a test neither inherits global state nor leaves its
// own to the tests that follow.
class VokCenterSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    // Clearing the resources is not enough by itself: settings already read stay cached until
    // Reset, and the help desk override and the language are kept apart from both.
    static void Clean() {
        Engine::Services::resources().Clear();
        VokCenterSettings::Reset();
        VokCenterSettings::SetHelpDeskBaseOverride(std::nullopt);
        CentreLanguage::Set(Language::EN_US);
    }
    // This supplies the text without reading it. It takes effect at the first read after a Reset
    // and is ignored while settings are cached.
    static void UseSettings(const std::string& json) {
        Engine::Services::resources().AddText(VokCenterSettings::AssetPath(), json);
    }
};

TEST_F(VokCenterSettingsTest, WithoutTheAssetTheFirstReadMakesTheDefaultsOnce) {
    EXPECT_EQ(VokCenterSettings::AssetPath(), "VokCenter/VokCenterSettings");
    // The reference is kept so that its address can be compared later, which shows that the very
    // same object is returned and not an equal one made anew.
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
    EXPECT_EQ(&VokCenterSettings::Instance(), &first);
    EXPECT_EQ(VokCenterSettings::FrameRate(), 60);
}

TEST_F(VokCenterSettingsTest, TheShippedFileGivesEveryProductItsSubdomainAndTheTheme) {
    // More than one built-in resource is required before anything is read. Without them the
    // defaults would be loaded and cached, and the checks below would test those instead.
    ASSERT_GT(CentreResources::AddBuiltIn(), 1);
    EXPECT_EQ(VokCenterSettings::GetGameName(0), "ringtower");
    EXPECT_EQ(VokCenterSettings::GetGameStringId(0), "ringtower-help");
    for (int i = 0; i < kGameCount; ++i) EXPECT_FALSE(VokCenterSettings::GetGameStringId(i).empty()) << i;
    // Valid products run from 0 to 7. An index just past either end gives an empty string instead
    // of failing.
    EXPECT_EQ(VokCenterSettings::GetGameStringId(8), "");
    EXPECT_EQ(VokCenterSettings::GetGameStringId(-1), "");
    EXPECT_EQ(VokCenterSettings::SupportEmailAddress(), VokCenterSettings::DefaultSupportEmailAddress());
    EXPECT_FALSE(VokCenterSettings::TermsPageUrl().empty());
    ASSERT_NE(VokCenterSettings::SocialSettings(), nullptr);
    EXPECT_TRUE(VokCenterSettings::SocialSettings()->Validate());

    const auto theme = VokCenterSettings::Theme();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->PreloaderErrorForegroundColor(), (Engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(theme->BodyFontSize(), 46);
    ASSERT_TRUE(theme->BodyFont().has_value());
    EXPECT_NE(theme->BodyFont()->Path.find("DejaVuSans"), std::string::npos);
}

// WCAG 2 relative luminance of an sRGB colour, and the contrast ratio of two.
double Luminance(const Engine::Color& c) {
    // Undoes the sRGB curve for one channel from 0 to 1. Dark values lie on a straight segment and
    // the rest on a power curve: 0.2 becomes about 0.033 and 0.82 about 0.64.
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so black gives 0 and white gives 1. Alpha is ignored, so the result
    // holds for opaque colours.
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
// The lighter colour goes on top, so the order of the arguments does not matter and the result is
// at least 1. The added 0.05 also keeps black from dividing by zero: white on black gives 1.05 /
// 0.05 = 21.
double Contrast(const Engine::Color& a, const Engine::Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every text the elements draw, against the background it is drawn on, reads as small text must
// (4.5:1); headings stand out from the body by size.
TEST_F(VokCenterSettingsTest, TheShippedThemeReadsOnAPhone) {
    ASSERT_GT(CentreResources::AddBuiltIn(), 1);
    const auto theme = VokCenterSettings::Theme();
    ASSERT_NE(theme, nullptr);
    const VokCenterTheme& t = *theme;
    const struct {
        const char* text;
        const Engine::Color& foreground;
        const Engine::Color& background;
    } pairs[] = {
        {"text, input", t.TextForegroundColor(), t.TextBackgroundColor()},
        {"title", t.TitleForegroundColor(), t.TitleBackgroundColor()},
        {"button, contact", t.GenericButtonForegroundColor(), t.GenericButtonBackgroundColor()},
        {"generic button", t.GenericElementForegroundColor(), t.GenericButtonBackgroundColor()},
        {"category", t.CategoryForegroundColor(), t.CategoryBackgroundColor()},
        {"article", t.ArticleForegroundColor(), t.ArticleBackgroundColor()},
        {"navigation bar", t.NavbarForegroundColor(), t.NavbarBackgroundColor()},
        {"loading", t.PreloaderLoadingForegroundColor(), t.PreloaderLoadingBackgroundColor()},
        {"error band, destructive button", t.PreloaderErrorForegroundColor(), t.PreloaderErrorBackgroundColor()},
        {"error text on a page", t.PreloaderErrorBackgroundColor(), t.TextBackgroundColor()},
    };
    // The error background appears in two pairs, behind the band's letters and as the text colour
    // on a page. Changing it means meeting the limit against both partners.
    for (const auto& pair : pairs) EXPECT_GE(Contrast(pair.foreground, pair.background), 4.5) << pair.text;
    EXPECT_GT(t.TitleFontSize(), t.BodyFontSize());
    EXPECT_GE(t.ButtonFontSize(), t.BodyFontSize());
    // The error colours stand apart from a plain button's.
    EXPECT_NE(t.PreloaderErrorBackgroundColor(), t.GenericButtonBackgroundColor());
}

TEST(ContrastRatio, MatchesKnownPairs) {
    EXPECT_NEAR(Contrast({0, 0, 0, 1}, {1, 1, 1, 1}), 21.0, 1e-9);
    // Pure red has a luminance of 0.2126, which gives 1.05 / 0.2626, or just under 4. That is too
    // little for small text on white.
    EXPECT_NEAR(Contrast({1, 0, 0, 1}, {1, 1, 1, 1}), 4.0, 0.01);
    // The old error band: pink on red.
    EXPECT_NEAR(Contrast({1, 0.55f, 0.55f, 1}, {0.82f, 0.2f, 0.2f, 1}), 2.2, 0.05);
}

TEST_F(VokCenterSettingsTest, TheApiBaseJoinsTheProductsHostAndTheCultureName) {
    // The list needs all eight entries, so the unused products are left as empty objects. The
    // gameId "b" matches the second name, and its subdomain "beta" takes the place of {0} in the
    // host.
    UseSettings(R"({"games": [{"name": "a", "helpDeskSubdomain": "alpha"}, {"name": "b", "helpDeskSubdomain": "beta"},
        {}, {}, {}, {}, {}, {}], "gameId": "b", "helpDeskHost": "https://{0}.desk.example"})");
    // The language is not part of the file. It is taken when the address is built, and PT_BR
    // appears there in lower case as "pt-br".
    CentreLanguage::Set(Language::PT_BR);
    EXPECT_EQ(VokCenterSettings::GetZendeskApiUrl(), "https://beta.desk.example/api/v2/help_center/pt-br/");
    // A host points the help desk at its own server without rebuilding.
    VokCenterSettings::SetHelpDeskBaseOverride("https://127.0.0.1:8443/");
    // The override replaces the whole host, subdomain included, while the path and language stay.
    // Its closing slash must not lead to a double one.
    EXPECT_EQ(VokCenterSettings::GetZendeskApiUrl(), "https://127.0.0.1:8443/api/v2/help_center/pt-br/");
}

TEST_F(VokCenterSettingsTest, AFileThatBreaksARuleFallsBackToTheDefaultsWithAMessage) {
    // Every file breaks one rule. The one with the bad subdomain therefore lists all eight
    // products, or it could be refused for their number instead.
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
        // Without this, the defaults cached by the previous case would be returned and the new
        // text would never be read.
        Clean();
        UseSettings(json);
        // Capturing starts before the first read, because loading happens there and the message is
        // written then.
        CentreTests::LogCapture log;
        EXPECT_EQ(VokCenterSettings::FrameRate(), 60);
        EXPECT_EQ(VokCenterSettings::Theme(), nullptr);
        // Two reads but one message: the fallback is cached like a good file, so the broken one is
        // not read again. The assertion also protects the index used next.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(message), std::string::npos) << log.Lines()[0].text;
    }
}

// The refused rows have one bad link apiece, in varying positions, so a check that skipped one of
// the three would be caught. The accepted row shows that plain http, an upper-case scheme, a port,
// a query and a fragment are all allowed, while the last row has a port far above the highest
// possible, 65535.
TEST_F(VokCenterSettingsTest, SocialLinksValidateOnlyWhenAllThreeAreWebAddresses) {
    const std::string good = "https://www.velmora.example/";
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
