// The shipped content's difficulty curve, measured as `ringtower balance` measures it.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"
#include "tests/apps/RingtowerRun.h"
#include "tests/apps/balance/BalanceCsv.h"

namespace {

using namespace RingtowerCliTest;

// The tuned content's first level, as a new player meets it: won almost always.
TEST(BalanceCurve, LevelOneIsWonInAtLeastNinetyFivePercentOfGames) {
    TempFolder out;
    const RunResult r =
        RunRingtower({"balance", "--levels", "1-1", "--runs", "100", "--jobs", "2", "--out", out.str()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto rows = CsvRows(ReadFile(out.path() / "balance.csv"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_GE(std::stod(rows[1][2]), 0.95) << r.output;
}

// The perfect bot over the range a player may reach: every level of 1-1000 in one run, and runs
// of levels sampled far beyond, up to the last one (which is played again once won), each level
// won within three minutes of game time.
TEST(BalanceCurve, ThePerfectBotWinsEveryLevelOfSampledRangesUpToTheLast) {
    struct Case {
        int first, levels;
    };
    for (const Case& c : std::vector<Case>{{1, 1000}, {31'415, 20}, {4'000'000, 20}, {999'999'990, 12}}) {
        TempFolder data;
        if (c.first > 1) {
            Store::PreferenceStore store{Store::DataFolder(data.str())};
            ASSERT_TRUE(store.SetString("SaveData_v2", "{\"level\":" + std::to_string(c.first - 1) + "}"));
        }
        const RunResult r = RunRingtower({"--headless", "--autoplay", "--levels", std::to_string(c.levels), "--seed",
                                          "7", "--data-dir", data.str()});
        ASSERT_EQ(r.exitCode, 0) << "from level " << c.first << "\n"
                                 << r.output.substr(r.output.size() > 2000 ? r.output.size() - 2000 : 0);
        std::istringstream lines(r.output);
        int won = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("level ", 0) != 0) continue;
            EXPECT_NE(line.find(": won,"), std::string::npos) << line;
            const long frames = std::stol(line.substr(line.rfind("frames ") + 7));
            EXPECT_LE(frames, 60 * 180) << line;
            ++won;
        }
        EXPECT_EQ(won, c.levels) << "from level " << c.first;
        if (c.first == 999'999'990) EXPECT_NE(r.output.find("level 1000000000: won"), std::string::npos);
    }
}

}  // namespace
