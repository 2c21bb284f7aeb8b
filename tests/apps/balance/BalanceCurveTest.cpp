// The shipped content's difficulty curve, measured as `ringtower balance` measures it.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

}  // namespace
