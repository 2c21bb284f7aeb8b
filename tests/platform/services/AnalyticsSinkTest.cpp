/*
 * Checks that analytics events are written as one JSON object per line, and that a sink installed
 * in Services receives events only while its scope lasts. The fixture supplies a temporary folder
 * and a fixed wall clock, so whole lines can be compared as text, time included. File tests send
 * events through a sink and read the file back with ReadLines; the Services test uses a sink in
 * memory instead.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/services/JsonLinesAnalyticsSink.h"
#include "platform/engine/services/MemoryAnalyticsSink.h"
#include "platform/engine/services/ScopedService.h"
#include "platform/engine/services/Services.h"
#include "platform/engine/time/ScopedWallClock.h"
#include "platform/engine/time/WallClock.h"
#include "tests/support/TempDir.h"

using namespace Engine;

namespace {

// getline drops the line ends, and a file that cannot be opened gives an empty vector.
std::vector<std::string> ReadLines(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct SinkFixture : ::testing::Test {
    TestSupport::TempDir temp{"analytics"};
    // Initialised from temp, so it must stay declared after it.
    const std::filesystem::path dir = temp.path();
    ScopedWallClock clock{[] { return WallClock::TimePoint{std::chrono::milliseconds{1700000000123}}; }};
};

TEST_F(SinkFixture, OneCompactObjectPerLineWithParametersInTheOrderGiven) {
    auto file = dir / "data" / "analytics.jsonl";  // the folder does not exist yet
    {
        // Opening the sink has to create the missing data folder, or isOpen would be false here.
        JsonLinesAnalyticsSink sink(file);
        ASSERT_TRUE(sink.isOpen());
        EXPECT_TRUE(sink.CustomEvent("winLevel", {{"level", 0}, {"continues", 2}}));
        EXPECT_TRUE(sink.CustomEvent("slowMosBought", {{"level", 12}, {"gemsBefore", 150}}));
        // Covers a negative value and the largest 32-bit integer. Since gemsBefore comes before
        // aaa, a writer that sorted its keys would fail the comparison below.
        EXPECT_TRUE(sink.CustomEvent("purchaseChest", {{"gemsBefore", -1}, {"aaa", 2147483647}}));
        EXPECT_TRUE(sink.CustomEvent("empty", {}));
        // Lines are flushed as they are written: readable before the sink closes.
        EXPECT_EQ(ReadLines(file).size(), 4u);
    }
    EXPECT_EQ(ReadLines(file),
              (std::vector<std::string>{
                  R"({"time":1700000000123,"event":"winLevel","params":{"level":0,"continues":2}})",
                  R"({"time":1700000000123,"event":"slowMosBought","params":{"level":12,"gemsBefore":150}})",
                  R"({"time":1700000000123,"event":"purchaseChest","params":{"gemsBefore":-1,"aaa":2147483647}})",
                  R"({"time":1700000000123,"event":"empty","params":{}})",
              }));
}

TEST_F(SinkFixture, ANewSinkAppendsToTheFile) {
    auto file = dir / "analytics.jsonl";
    // Each sink is a temporary that is destroyed at the end of its statement, so the second one
    // opens a file that already holds a finished line.
    JsonLinesAnalyticsSink(file).CustomEvent("startLevel", {{"level", 0}});
    JsonLinesAnalyticsSink(file).CustomEvent("startLevel", {{"level", 1}});
    auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["params"]["level"], 1);
}

TEST_F(SinkFixture, OddNamesStayValidJson) {
    // The quotes and the newline must be escaped, as a raw newline would split the record over two
    // lines, while the Chinese text stays as plain UTF-8.
    std::string line = JsonLinesAnalyticsSink::FormatLine(5, "关卡\"x\"\n", {});
    EXPECT_EQ(line, R"({"time":5,"event":"关卡\"x\"\n","params":{}})");
    // The byte FF cannot occur in UTF-8. Only the validity of the result is checked, not what
    // stands in for that byte.
    std::string bad = JsonLinesAnalyticsSink::FormatLine(5, "a\xFF", {});
    EXPECT_TRUE(nlohmann::json::accept(bad));
}

TEST_F(SinkFixture, AFileThatCannotBeOpenedRefusesEvents) {
    // A folder at the sink's path makes opening fail whatever the user's rights, and the sink then
    // answers false instead of throwing.
    std::filesystem::create_directories(dir);
    JsonLinesAnalyticsSink sink(dir);  // a folder, not a file
    EXPECT_FALSE(sink.isOpen());
    EXPECT_FALSE(sink.CustomEvent("startLevel", {{"level", 0}}));
}

TEST(Services, AnInstalledSinkReceivesEventsUntilRemoved) {
    MemoryAnalyticsSink memory;
    {
        // Leaving the block puts the previous sink back, so the second event below does not reach
        // memory.
        ScopedService<IAnalyticsSink> installed(memory);
        Services::analytics().CustomEvent("openChest", {{"numOpened", 1}});
    }
    EXPECT_TRUE(Services::analytics().CustomEvent("openChest", {{"numOpened", 2}}));  // the logging default
    ASSERT_EQ(memory.events().size(), 1u);
    EXPECT_EQ(memory.events()[0].name, "openChest");
    EXPECT_EQ(memory.events()[0].parameters, (std::vector<std::pair<std::string, std::int32_t>>{{"numOpened", 1}}));
}

}  // namespace
