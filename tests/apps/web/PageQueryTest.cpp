// The page's URL query read as the game's command line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/ringtower/RingtowerOptions.h"
#include "apps/ringtower/web/PageQuery.h"

namespace RingtowerApp {
namespace {

// Parses the query's command line as the page does; the exit code when it refuses it.
std::optional<int> Options(const PageQuery& q, RingtowerOptions& out) {
    std::vector<std::string> args = q.arguments;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), out);
}

TEST(PageQueryTest, TheQueryMeansWhatTheCommandLineMeans) {
    const PageQuery q =
        PageQuery::Parse("?seed=7&autoplay&levels=2&player=human&frames=300&data=run_2-b&stats&speed=4");
    RingtowerOptions o;
    ASSERT_EQ(Options(q, o), std::nullopt);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.levels, 2);
    EXPECT_EQ(o.player, "human");
    EXPECT_EQ(o.frames, 300);
    EXPECT_EQ(q.save, "run_2-b");
    EXPECT_TRUE(q.stats);
    EXPECT_EQ(q.speed, 4);
    EXPECT_TRUE(q.ignored.empty());
    EXPECT_TRUE(q.error.empty());

    RingtowerOptions plain;
    ASSERT_EQ(Options(PageQuery::Parse(""), plain), std::nullopt);
    EXPECT_FALSE(plain.autoplay);
    EXPECT_EQ(PageQuery::Parse("").save, PageQuery::kDefaultSave);
}

TEST(PageQueryTest, ValuesAreDecodedAndCheckedLikeArguments) {
    struct Case {
        const char* query;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"?seed=%35", true},            // %XX decodes: seed 5
        {"?levels=-1", false},          // out of range, as --levels -1
        {"?levels", false},             // an option without its value
        {"?frames=1e3", false},         // not a whole number
        {"?player=robot", false},       // not one of the players
        {"?autoplay=false", true},      // a flag's value reads as on the command line
        {"?seed=1%26autoplay", false},  // an escaped '&' stays in the value
        {"?&&seed=3&", true},           // empty parts are nothing
    };
    for (const Case& c : cases) {
        RingtowerOptions o;
        const auto code = Options(PageQuery::Parse(c.query), o);
        EXPECT_EQ(!code.has_value(), c.accepted) << c.query;
    }
    RingtowerOptions o;
    ASSERT_EQ(Options(PageQuery::Parse("?seed=%35&autoplay=false"), o), std::nullopt);
    EXPECT_EQ(o.seed, 5u);
    EXPECT_FALSE(o.autoplay);
}

TEST(PageQueryTest, OnlyThePagesOptionsPassAndTheSaveNameStaysInItsFolder) {
    // Options that would reach outside the page's saves or start another command are no option here.
    const PageQuery q = PageQuery::Parse("?data-dir=/etc&content-dir=/x&balance&utm_source=mail&seed=2");
    EXPECT_EQ(q.arguments, (std::vector<std::string>{"ringtower", "--seed=2"}));
    EXPECT_EQ(q.ignored, (std::vector<std::string>{"data-dir", "content-dir", "balance", "utm_source"}));
    for (const char* bad : {"?data=../other", "?data=", "?data=a/b", "?data=%2e%2e", "?data=caf%C3%A9"}) {
        const PageQuery p = PageQuery::Parse(bad);
        EXPECT_FALSE(p.error.empty()) << bad;
        EXPECT_EQ(p.save, PageQuery::kDefaultSave) << bad;
    }
    for (const char* bad : {"?speed=0", "?speed=65", "?speed=2x", "?speed"})
        EXPECT_FALSE(PageQuery::Parse(bad).error.empty()) << bad;
    EXPECT_EQ(PageQuery::Parse("?speed=64").speed, 64);
    EXPECT_TRUE(PageQuery::Parse("?data=" + std::string(64, 'x')).error.empty());
    EXPECT_FALSE(PageQuery::Parse("?data=" + std::string(65, 'x')).error.empty());
}

}  // namespace
}  // namespace RingtowerApp
