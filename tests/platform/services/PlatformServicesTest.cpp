/*
 * Checks the services the engine offers without a host: a local leaderboard, a URL opener that
 * records, device facts and a registry of named resources. Each test builds its own objects,
 * except the URL test, which works on the shared Services and relies on ScopedService to restore
 * the default. The resource test also writes small files to a temporary folder to load them as
 * texts.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/services/Device.h"
#include "platform/engine/services/LocalLeaderboardService.h"
#include "platform/engine/services/LoggingUrlOpener.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/ScopedService.h"
#include "platform/engine/services/Services.h"
#include "tests/support/TempDir.h"

using namespace Engine;

namespace {

TEST(LocalLeaderboardService, KeepsTheBestScorePerBoard) {
    LocalLeaderboardService board;
    int ok = 0;
    // The callback adds 1 on success. The total of 2 below comes from this call and the first
    // report, and shows that both callbacks have run by then.
    board.Authenticate([&](bool success) { ok += success; });
    EXPECT_TRUE(board.isAuthenticated());
    board.ReportScore(0, "ringtower.best", [&](bool success) { ok += success; });
    // A null callback is accepted.
    board.ReportScore(40, "ringtower.best", nullptr);
    // The lower score leaves the best at 40 but still counts as a report, hence 4 reports in all.
    board.ReportScore(10, "ringtower.best", nullptr);
    board.ReportScore(3, "other", nullptr);
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(board.BestScore("ringtower.best"), 40);
    EXPECT_EQ(board.BestScore("other"), 3);
    // An unknown board gives nullopt rather than 0, because 0 is a score that can be reported.
    EXPECT_EQ(board.BestScore("none"), std::nullopt);
    EXPECT_EQ(board.reportCount(), 4);
}

TEST(UrlOpener, TheDefaultRecordsAndAHostsOpenerReplacesIt) {
    // The cast is unchecked and holds only while the default opener is a LoggingUrlOpener. The
    // reference is taken before the host's opener goes in, so the last check can compare
    // addresses.
    auto& fallback = static_cast<LoggingUrlOpener&>(Services::urlOpener());
    Services::urlOpener().OpenURL("https://example.invalid/promo?id=1");
    EXPECT_EQ(fallback.lastUrl(), "https://example.invalid/promo?id=1");
    LoggingUrlOpener host;
    {
        ScopedService<UrlOpener> installed(host);
        Services::urlOpener().OpenURL("mailto:help@example.invalid");
    }
    EXPECT_EQ(host.lastUrl(), "mailto:help@example.invalid");
    EXPECT_EQ(host.openCount(), 1);
    EXPECT_EQ(&Services::urlOpener(), &fallback);
}

TEST(Device, LanguageFromTheLocaleAndOrientationFromTheSize) {
    // Only the language part decides: region, encoding and modifier do not change the result, and
    // both _ and - separate the region.
    EXPECT_EQ(Device::LanguageFromLocale("zh_CN.UTF-8"), "Chinese");
    EXPECT_EQ(Device::LanguageFromLocale("de_DE@euro"), "German");
    EXPECT_EQ(Device::LanguageFromLocale("pt-BR"), "Portuguese");
    // The C locale and an empty one name no language, so both fall back to English.
    EXPECT_EQ(Device::LanguageFromLocale("C.UTF-8"), "English");
    EXPECT_EQ(Device::LanguageFromLocale(""), "English");
    Device d;
    EXPECT_EQ(d.orientation, ScreenOrientation::Portrait);
    // Wider than high turns the default Portrait into LandscapeLeft.
    d.SetScreenSize(1920, 1080);
    EXPECT_EQ(d.orientation, ScreenOrientation::LandscapeLeft);
    // The text depends on the machine running the test, so only its presence is checked.
    EXPECT_FALSE(Device::DetectDesktop().operatingSystem.empty());
}

TEST(Resources, EntriesByNameReplaceAndFolderTextsAreRead) {
    Resources r;
    r.AddPicture({"Sprites/Gem", "content/gem.png", 64, 64, PictureLook::Panel, {}});
    // The same name again replaces the entry, so the width read back is 32, not 64.
    r.AddPicture({"Sprites/Gem", "content/gem2.png", 32, 32, PictureLook::Gem, {}});
    ASSERT_NE(r.GetPicture("Sprites/Gem"), nullptr);
    EXPECT_EQ(r.GetPicture("Sprites/Gem")->width, 32);
    EXPECT_EQ(r.GetPicture("Sprites/Gem")->look, PictureLook::Gem);
    EXPECT_EQ(r.GetPicture("Sprites/None"), nullptr);
    r.AddAudioClip(std::make_shared<AudioClip>("splat1", 0.4));
    EXPECT_DOUBLE_EQ(r.GetAudioClip("splat1")->length(), 0.4);
    EXPECT_EQ(r.GetAudioClip("splat2"), nullptr);
    r.AddAnimationClip(std::make_shared<AnimationClip>("gemCollect", 0.5f));
    EXPECT_EQ(r.GetAnimationClip("gemCollect")->name(), "gemCollect");

    TestSupport::TempDir temp("resources");
    const std::filesystem::path& dir = temp.path();
    std::filesystem::create_directories(dir / "Localisation");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // AddTextFiles reads it.
    std::ofstream(dir / "Localisation" / "en.xml") << "<strings/>";
    std::ofstream(dir / "Localisation" / "zh.xml") << "<strings>中文</strings>";
    // Each key is the prefix plus the path below the folder, without the extension:
    // Localisation/zh.xml becomes VokCenterDefault/Localisation/zh. The result is the number of
    // files added.
    EXPECT_EQ(r.AddTextFiles(dir, "VokCenterDefault/"), 2);
    ASSERT_NE(r.GetText("VokCenterDefault/Localisation/zh"), nullptr);
    EXPECT_EQ(*r.GetText("VokCenterDefault/Localisation/zh"), "<strings>中文</strings>");
    r.Clear();
    EXPECT_EQ(r.GetText("VokCenterDefault/Localisation/en"), nullptr);
}

}  // namespace
