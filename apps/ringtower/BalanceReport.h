#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace RingtowerApp {

// One finished game of a balance run.
struct BalanceGame {
    int level = 0;  // 1-based
    int run = 0;
    bool boss = false;
    bool won = false;
    bool finished = true;  // false: stopped at the frame cap, counted as lost
    double shots = 0;
    double badHits = 0;
    double continues = 0;
    double seconds = 0;  // game time
};

// The per-level figures of a balance run.
struct BalanceRow {
    int level = 0;
    bool boss = false;
    int games = 0;
    int unfinished = 0;
    double winRate = 0;
    double meanShots = 0;
    double meanBadHits = 0;
    double meanContinues = 0;
    double meanSeconds = 0;
};

std::vector<BalanceRow> SummariseBalance(const std::vector<BalanceGame>& games);
void PrintBalanceTable(const std::vector<BalanceRow>& rows, std::ostream& out);
// DIR/balance.csv, header "level,boss,win_rate,mean_shots,mean_bad_hits,mean_continues,mean_seconds".
bool WriteBalanceCsv(const std::vector<BalanceRow>& rows, const std::filesystem::path& file, std::string& error);
// DIR/balance.png: win rate against level, boss levels marked, drawn by gnuplot run in DIR.
bool PlotBalance(const std::filesystem::path& dir, std::string& error);

}  // namespace RingtowerApp
