// `ringtower balance` as a designer runs it: the table, the CSV, the picture, and the same figures
// whatever the number of workers.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/apps/RingtowerRun.h"
#include "tests/apps/balance/BalanceCsv.h"

namespace {

using namespace RingtowerCliTest;

TEST(BalanceCommand, TwoLevelsGiveTheirRowsACsvAndAPlotTheSameWithAnyNumberOfWorkers) {
    TempFolder one, three;
    const RunResult a = RunRingtower({"balance", "--levels", "9-10", "--runs", "6", "--seed", "5", "--out", one.str()});
    ASSERT_EQ(a.exitCode, 0) << a.output;
    const RunResult b = RunRingtower(
        {"balance", "--levels", "9-10", "--runs", "6", "--seed", "5", "--jobs", "3", "--out", three.str()});
    ASSERT_EQ(b.exitCode, 0) << b.output;

    const std::string csv = ReadFile(one.path() / "balance.csv");
    const auto rows = CsvRows(csv);
    ASSERT_EQ(rows.size(), 3u) << csv;
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "level,boss,win_rate,mean_shots,mean_bad_hits,mean_continues,mean_seconds");
    EXPECT_EQ(rows[1][0], "9");
    EXPECT_EQ(rows[1][1], "false");
    EXPECT_EQ(rows[2][0], "10");
    EXPECT_EQ(rows[2][1], "true");  // every tenth level is a boss level
    for (std::size_t r = 1; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), 7u);
        const double winRate = std::stod(rows[r][2]);
        EXPECT_GE(winRate, 0.0);
        EXPECT_LE(winRate, 1.0);
        EXPECT_GT(std::stod(rows[r][3]), 0.0) << "shots";
        EXPECT_GT(std::stod(rows[r][6]), 0.0) << "seconds";
    }
    // Each game is seeded by its level and run, so the workers change nothing.
    EXPECT_EQ(ReadFile(three.path() / "balance.csv"), csv);

    const std::string png = ReadFile(one.path() / "balance.png");
    ASSERT_GT(png.size(), 1000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The table on standard output: a header and one row per level.
    EXPECT_NE(a.output.find("level  boss win_rate"), std::string::npos) << a.output;
    EXPECT_NE(a.output.find("   10   yes"), std::string::npos) << a.output;
}

// A long range is sampled: every STEP-th level from the first, up to the last level there is.
TEST(BalanceCommand, ARangeWithAStepPlaysEveryStepThLevel) {
    TempFolder out;
    const RunResult r = RunRingtower(
        {"balance", "--levels", "999999981-1000000000:10", "--runs", "2", "--jobs", "2", "--out", out.str()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto rows = CsvRows(ReadFile(out.path() / "balance.csv"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][0], "999999981");
    EXPECT_EQ(rows[2][0], "999999991");
}

TEST(BalanceCommand, BadArgumentsAreRefusedNamingTheArgument) {
    TempFolder out;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"balance", "--levels", "5-3"},
             {"balance", "--levels", "0-3"},
             {"balance", "--levels", "three"},
             {"balance", "--levels", "1-10:0"},
             {"balance", "--levels", "1-1000000001"},
             {"balance", "--levels", "1-10:x"},
             {"balance", "--runs", "0"},
             {"balance", "--jobs", "-1"},
             {"balance", "--timing-noise", "nan"},
         }) {
        std::vector<std::string> full = args;
        full.push_back("--out");
        full.push_back(out.str());
        const RunResult r = RunRingtower(full);
        EXPECT_EQ(r.exitCode, 2) << args[1] << " " << args[2] << ": " << r.output;
        EXPECT_NE(r.output.find(args[1]), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find(args[1] + ": " + args[1]), std::string::npos) << "named twice: " << r.output;
    }
    EXPECT_FALSE(std::filesystem::exists(out.path() / "balance.csv"));
}

}  // namespace
