/*
 * Turns the games of a balance run into one row of averages per level and presents the rows as a
 * text table, a CSV file and a chart. SummariseBalance feeds both writers. PlotBalance takes no
 * rows: its gnuplot script reads balance.csv from the same folder, so the CSV must be written
 * there first. The file functions return false and fill the error text on failure.
 */
#include "apps/ringtower/BalanceReport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

namespace RingtowerApp {

// The rate and mean fields first serve as sums and are divided at the end: three games with two
// wins give 2 / 3 = 0.667. Unfinished games count in every mean, so their shots and time weigh in
// too. Games may come in any order.
std::vector<BalanceRow> SummariseBalance(const std::vector<BalanceGame>& games) {
    std::map<int, BalanceRow> byLevel;
    for (const BalanceGame& g : games) {
        BalanceRow& row = byLevel[g.level];
        row.level = g.level;
        row.boss = row.boss || g.boss;
        ++row.games;
        if (!g.finished) ++row.unfinished;
        row.winRate += g.won ? 1 : 0;
        row.meanShots += g.shots;
        row.meanBadHits += g.badHits;
        row.meanContinues += g.continues;
        row.meanSeconds += g.seconds;
    }
    std::vector<BalanceRow> rows;
    // The map yields levels in ascending order. A row exists only if some game created it, so the
    // divisor is at least 1.
    for (auto& [level, row] : byLevel) {
        const double n = row.games;
        row.winRate /= n;
        row.meanShots /= n;
        row.meanBadHits /= n;
        row.meanContinues /= n;
        row.meanSeconds /= n;
        rows.push_back(row);
    }
    return rows;
}

void PrintBalanceTable(const std::vector<BalanceRow>& rows, std::ostream& out) {
    char line[160];
    std::snprintf(line, sizeof line, "%5s %5s %8s %10s %13s %14s %12s\n", "level", "boss", "win_rate", "mean_shots",
                  "mean_bad_hits", "mean_continues", "mean_seconds");
    out << line;
    for (const BalanceRow& r : rows) {
        // The widths repeat those of the header line, so change both together. The newline is left
        // out because the note on unfinished games may follow on the same line.
        std::snprintf(line, sizeof line, "%5d %5s %8.3f %10.1f %13.2f %14.2f %12.1f", r.level, r.boss ? "yes" : "no",
                      r.winRate, r.meanShots, r.meanBadHits, r.meanContinues, r.meanSeconds);
        out << line;
        if (r.unfinished > 0) out << "  (" << r.unfinished << " games stopped at the frame cap)";
        out << "\n";
    }
}

bool WriteBalanceCsv(const std::vector<BalanceRow>& rows, const std::filesystem::path& file, std::string& error) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    out << "level,boss,win_rate,mean_shots,mean_bad_hits,mean_continues,mean_seconds\n";
    char line[160];
    for (const BalanceRow& r : rows) {
        // The plot script picks columns 1, 2, 3 and 7 by number and compares the second with the
        // word true, so neither order nor wording can change here alone.
        std::snprintf(line, sizeof line, "%d,%s,%.4f,%.2f,%.3f,%.3f,%.2f\n", r.level, r.boss ? "true" : "false",
                      r.winRate, r.meanShots, r.meanBadHits, r.meanContinues, r.meanSeconds);
        out << line;
    }
    // Output is buffered, so a full disk may show only at the flush; the stream is tested after
    // it.
    out.flush();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

namespace {

// The plot script names only files of the folder it runs in, so no path ever enters its text.
// Win rate on the left axis, mean seconds per level on the right one.
constexpr const char* kPlotScript =
    "set terminal png size 960,540 font ',11'\n"
    "set output 'balance.png'\n"
    "set datafile separator ','\n"
    "set title 'Win rate and time by level (human player model)'\n"
    "set xlabel 'level'\n"
    "set ylabel 'win rate'\n"
    "set yrange [0:1.05]\n"
    "set y2label 'mean seconds per level'\n"
    "set y2range [0:*]\n"
    "set ytics nomirror\n"
    "set y2tics\n"
    "set grid\n"
    "set key bottom left\n"
    "plot 'balance.csv' every ::1 using 1:3 with linespoints lw 2 pt 7 ps 0.8 title 'win rate', \\\n"
    "     'balance.csv' every ::1 using 1:(strcol(2) eq 'true' ? $3 : 1/0) with points pt 5 ps 2 lc rgb 'red' "
    "title 'boss level', \\\n"
    "     'balance.csv' every ::1 using 1:7 axes x1y2 with lines lw 1 dt 2 lc rgb '#2a7ab0' "
    "title 'mean seconds'\n";

}  // namespace

bool PlotBalance(const std::filesystem::path& dir, std::string& error) {
    {
        // The inner scope closes the script, which puts its full text on disk before gnuplot
        // starts.
        std::ofstream script(dir / "balance.gp", std::ios::trunc);
        script << kPlotScript;
        if (!script) {
            error = "cannot write " + (dir / "balance.gp").string();
            return false;
        }
    }
    const pid_t child = fork();
    if (child < 0) {
        error = std::string("cannot start gnuplot: ") + std::strerror(errno);
        return false;
    }
    if (child == 0) {
        // The child changes folder because the script uses bare file names. It leaves through
        // _exit so that it does not flush copies of the parent's buffers.
        if (chdir(dir.c_str()) != 0) _exit(126);
        execlp("gnuplot", "gnuplot", "balance.gp", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait, which is then repeated.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    // The child exits with 127 only when execlp could not start the program, hence the separate
    // message.
    error = WIFEXITED(status) && WEXITSTATUS(status) == 127
                ? "gnuplot is not installed (Debian package gnuplot-nox)"
                : "gnuplot failed to draw " + (dir / "balance.png").string();
    return false;
}

}  // namespace RingtowerApp
