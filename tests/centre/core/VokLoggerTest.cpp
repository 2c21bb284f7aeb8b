/*
 * Logs through the overloads of VokLogger while a LogCapture is alive, then compares the captured
 * lines with a table by position, level and text. The two event tests build VokCenterEventArgs
 * straight from a title and a type and read back the strings derived from them. They need no scene
 * and share no state with the logger test.
 */
#include <gtest/gtest.h>

#include "centre/core/VokCenterEventArgs.h"
#include "centre/core/VokLogger.h"
#include "tests/centre/support/LogCapture.h"

namespace VokCenterTool {
namespace {

struct PanelView {
    virtual ~PanelView() = default;
};
struct ArticleView : PanelView {};

TEST(VokLogger, WritesEachFormAtItsLevelWithTheContextsClassName) {
    CentreTests::LogCapture log;
    ArticleView view;
    const PanelView* asBase = &view;
    const PanelView* none = nullptr;
    VokLogger::Log("loaded", asBase);  // the object's own class, not the pointer's
    VokLogger::Log("hello", "Host");
    VokLogger::LogWarning("slow", &view);
    // A typed null pointer and a missing context both print as [-].
    VokLogger::LogError("broken", none);
    VokLogger::LogError("plain");
    VokLogger::LogAssertion("never written", &view);
    VokLogger::LogEvent("opened", &view);

    const auto lines = log.Lines();
    // Seven calls give six lines because the assertion writes none. ASSERT stops here on a
    // mismatch, so the loop can't index past the six expected entries.
    ASSERT_EQ(lines.size(), 6u);
    const std::pair<Engine::Log::Level, std::string> expected[] = {
        {Engine::Log::Level::Info, "VOK Center [ArticleView] - loaded"},
        {Engine::Log::Level::Info, "VOK Center [Host] - hello"},
        {Engine::Log::Level::Warning, "VOK Center [ArticleView] - slow"},
        {Engine::Log::Level::Error, "VOK Center [-] - broken"},
        {Engine::Log::Level::Error, "VOK Center [-] - plain"},
        {Engine::Log::Level::Info, "<color='#AAAAFF'>VOK Center Event: [ArticleView] - opened</color>"},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].level, expected[i].first) << i;
        EXPECT_EQ(lines[i].text, expected[i].second);
    }
}

TEST(VokCenterEventArgs, FormatsScreenAndElementAndPrintsItself) {
    VokCenterEventArgs args("Help & Support", VokCenterEventType::Interaction);
    EXPECT_EQ(args.Screen(), "vok_center");
    // The title is lowered, spaces become underscores and "&" becomes "and".
    EXPECT_EQ(args.Element(), "help_and_support");
    EXPECT_EQ(args.Value(), "open");
    EXPECT_EQ(args.ToString(), "Screen: vok_center - Element: help_and_support - Value: open - Type: Interaction");
}

TEST(VokCenterEventArgs, ValueFollowsTheTypeAndIsEmptyOutsideTheEnumeration) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "open"}, {1, "close"}, {2, "open"}, {3, "close"}, {4, "open"}, {5, ""}, {-1, ""},
    };
    for (const auto& [number, value] : cases) {
        VokCenterEventArgs args("Article_Getting Started", static_cast<VokCenterEventType>(number));
        EXPECT_EQ(args.Value(), value) << number;
        EXPECT_EQ(args.Element(), "article_getting_started");
    }
    // A type without a name prints as its number, and the empty value leaves two spaces before the
    // dash.
    EXPECT_EQ(VokCenterEventArgs("main", static_cast<VokCenterEventType>(7)).ToString(),
              "Screen: vok_center - Element: main - Value:  - Type: 7");
}

}  // namespace
}  // namespace VokCenterTool
