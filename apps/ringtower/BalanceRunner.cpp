/*
 * Plays many automated games per level in parallel and reports how hard each level turned out.
 * RunBalance forks the workers, and each plays a fixed share of the games in its own scratch
 * folder and sends one text line per game through a pipe. The parent polls the pipes, rebuilds the
 * lines, shows progress and waits for every worker to exit. Only when all games came back does it
 * print the table, write the CSV and draw the chart.
 */
#include "apps/ringtower/BalanceRunner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "apps/ringtower/BalanceReport.h"
#include "game/autoplay/AutoplayRunner.h"
#include "game/frontend/save/SaveData.h"
#include "game/scene/GameScene.h"
#include "platform/engine/time/WallClock.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

namespace RingtowerApp {
namespace {

namespace fs = std::filesystem;

// A game that has not ended after ten minutes of game time is stopped and counted as lost.
constexpr std::int64_t kMaxFramesPerGame = 60 * 600;

// The SplitMix64 step: a one-to-one scrambling of 64 bits, so different inputs never give the same
// output and neighbouring ones come out unrelated.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Level and run sit in separate halves of one word, so level 3, run 5 becomes 3 * 2^32 + 5 and no
// two pairs collide before mixing. The worker plays no part, so a game keeps its seed whatever the
// number of jobs.
std::uint64_t GameSeed(std::uint64_t seed, int level, int run) {
    return Mix(Mix(seed) ^ Mix(static_cast<std::uint64_t>(level) << 32 | static_cast<std::uint32_t>(run)));
}

BalanceGame PlayBalanceGame(const BalanceOptions& options, int level, int run, const fs::path& dataDir) {
    std::error_code ec;
    // The folder is reused by the worker's next game, so it is emptied first; otherwise progress
    // from the previous game would carry over.
    fs::remove_all(dataDir, ec);
    fs::create_directories(dataDir, ec);
    {
        // A player who has reached this level and nothing else.
        Store::PreferenceStore store{Store::DataFolder(dataDir.string())};
        Ringtower::SaveData save;
        // The save counts levels from 0 while the options count from 1, so level 1 is saved as 0.
        save.level = level - 1;
        store.SetString("SaveData_v2", save.ToJson());
    }
    Ringtower::GameSceneOptions scene;
    scene.seed = GameSeed(options.seed, level, run);
    scene.contentDir = options.contentDir;
    scene.dataDir = dataDir;
    Ringtower::GameScene game(scene);

    const auto start = std::chrono::system_clock::now();
    // Wall-clock time follows the game's own unscaled time, so waits measured on it pass at the
    // speed of play and not in real time. The function refers to the local game and must be
    // removed before that is destroyed.
    Engine::WallClock::SetSource([&game, start] {
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(game.scene().clock().unscaledTime()));
    });
    Ringtower::AutoplayOptions autoplay;
    autoplay.player = Ringtower::PlayerModel::Human;
    autoplay.timingNoiseMs = options.timingNoiseMs;
    autoplay.seed = scene.seed;
    // Continues are effectively unlimited, so it is the frame cap that ends a game the player
    // cannot win.
    autoplay.continuesPerGame = std::numeric_limits<int>::max();
    const Ringtower::OneGameResult result = Ringtower::PlayOneGame(game, autoplay, kMaxFramesPerGame);
    Engine::WallClock::SetSource({});

    BalanceGame out;
    out.level = level;
    out.run = run;
    out.boss = result.boss;
    out.finished = result.finished;
    out.won = result.finished && result.game.won;
    out.shots = static_cast<double>(result.game.shots);
    out.badHits = static_cast<double>(result.game.badHits);
    out.continues = static_cast<double>(result.game.continues);
    // Frames are turned into seconds at 60 per second: 5400 frames are 90 s. A stopped game counts
    // with the full cap, 36000 frames or 600 s.
    out.seconds = static_cast<double>(result.finished ? result.game.frames : kMaxFramesPerGame) / 60.0;
    return out;
}

// One game as nine fields separated by spaces, in the order Decode reads them. The newline is what
// the parent splits on. Flags travel as 0 or 1, and the counts are whole numbers held in doubles.
std::string Encode(const BalanceGame& g) {
    char line[200];
    std::snprintf(line, sizeof line, "%d %d %d %d %d %.0f %.0f %.0f %.4f\n", g.level, g.run, g.boss ? 1 : 0,
                  g.won ? 1 : 0, g.finished ? 1 : 0, g.shots, g.badHits, g.continues, g.seconds);
    return line;
}

// Fewer than nine fields means a damaged line; the game may then be partly filled and must not be
// used.
bool Decode(const std::string& line, BalanceGame& g) {
    int boss = 0, won = 0, finished = 0;
    if (std::sscanf(line.c_str(), "%d %d %d %d %d %lf %lf %lf %lf", &g.level, &g.run, &boss, &won, &finished, &g.shots,
                    &g.badHits, &g.continues, &g.seconds) != 9)
        return false;
    g.boss = boss != 0;
    g.won = won != 0;
    g.finished = finished != 0;
    return true;
}

// A pipe may take only part of the text. If 25 of 40 bytes went through, the next round continues
// at byte 25. An interrupted write is repeated, and other failures end the worker.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The parent's view of one child. The descriptor becomes -1 once its pipe has ended, and pending
// holds received bytes that do not yet form a whole line.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
};

}  // namespace

int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& progress) {
    const fs::path outDir = options.outDir;
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (!fs::is_directory(outDir)) {
        progress << "ringtower balance: cannot use " << outDir.string() << " as the output folder\n";
        return 1;
    }
    // Saves are written with full syncs; a memory-backed folder keeps them off the disk.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // mkdtemp writes the chosen name over the XXXXXX in place, so the string has to be writable.
    std::string scratchName = (base / "ringtower-balance-XXXXXX").string();
    if (!mkdtemp(scratchName.data())) {
        progress << "ringtower balance: cannot make a scratch folder: " << std::strerror(errno) << "\n";
        return 1;
    }
    const fs::path scratch = scratchName;

    // A step below 1 would divide by zero or walk backwards.
    const int step = std::max(1, options.levelStep);
    // Both ends count, and a last partial step is dropped: levels 1 to 30 with step 7 give 29 / 7
    // + 1 = 5 levels, namely 1, 8, 15, 22 and 29.
    const int levels = (options.lastLevel - options.firstLevel) / step + 1;
    const long total = static_cast<long>(levels) * options.runs;
    // No more workers than games, and at least one.
    const int jobs = static_cast<int>(std::max(1L, std::min<long>(options.jobs, total)));
    std::vector<Worker> workers(static_cast<std::size_t>(jobs));
    // Text still buffered at the fork would be copied into each child and could appear twice.
    out.flush();
    progress.flush();
    for (int k = 0; k < jobs; ++k) {
        int fds[2];
        if (pipe(fds) != 0) {
            progress << "ringtower balance: cannot start a worker: " << std::strerror(errno) << "\n";
            return 1;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            progress << "ringtower balance: cannot start a worker: " << std::strerror(errno) << "\n";
            return 1;
        }
        if (pid == 0) {
            close(fds[0]);
            const fs::path dataDir = scratch / ("worker-" + std::to_string(k));
            // Games are dealt out in turn, so each worker gets a mix of easy and hard levels. With
            // 100 runs and 4 jobs, worker 1 takes games 1, 5, 9 and so on; its game 205 is run 5
            // of the third level.
            for (long i = k; i < total; i += jobs) {
                const int level = options.firstLevel + static_cast<int>(i / options.runs) * step;
                const int run = static_cast<int>(i % options.runs);
                if (!WriteAll(fds[1], Encode(PlayBalanceGame(options, level, run, dataDir)))) _exit(3);
            }
            close(fds[1]);
            // _exit keeps the child from running the parent's destructors and exit handlers.
            _exit(0);
        }
        // The parent gives up its write end before the next fork. Otherwise this pipe would stay
        // open after its worker ended, here or in a later child, and the read below would not see
        // its end.
        close(fds[1]);
        workers[static_cast<std::size_t>(k)] = {pid, fds[0], {}};
    }

    std::vector<BalanceGame> games;
    games.reserve(static_cast<std::size_t>(total));
    const auto started = std::chrono::steady_clock::now();
    auto lastReport = started;
    bool broken = false;
    int open = jobs;
    while (open > 0) {
        // The list is rebuilt each round because finished pipes drop out of it.
        std::vector<pollfd> fds;
        for (const Worker& w : workers)
            if (w.fd >= 0) fds.push_back({w.fd, POLLIN, 0});
        // The timeout of half a second lets progress appear while no game ends. After an
        // interrupted poll all revents are still 0, so the loop below reads nothing.
        if (poll(fds.data(), fds.size(), 500) < 0 && errno != EINTR) break;
        for (Worker& w : workers) {
            if (w.fd < 0) continue;
            pollfd* mine = nullptr;
            for (pollfd& p : fds)
                if (p.fd == w.fd) mine = &p;
            // A hang-up can arrive with data still in the pipe, so it also leads to a read; only a
            // read of 0 bytes closes the worker.
            if (!mine || !(mine->revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = read(w.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            w.pending.append(buffer, static_cast<std::size_t>(n));
            // One read may hold several lines or end in the middle of one. Whole lines are taken
            // off the front, and the rest waits for the next read.
            for (std::size_t nl; (nl = w.pending.find('\n')) != std::string::npos;) {
                BalanceGame g;
                if (Decode(w.pending.substr(0, nl), g))
                    games.push_back(g);
                else
                    broken = true;
                w.pending.erase(0, nl + 1);
            }
        }
        const auto now = std::chrono::steady_clock::now();
        // The last round always reports, so the final count is shown even for a short run.
        if (now - lastReport >= std::chrono::seconds(2) || open == 0) {
            lastReport = now;
            const double seconds = std::chrono::duration<double>(now - started).count();
            char line[160];
            std::snprintf(line, sizeof line, "balance: %zu/%ld games (%.0f%%), %.0f s\n", games.size(), total,
                          100.0 * static_cast<double>(games.size()) / static_cast<double>(total), seconds);
            progress << line << std::flush;
        }
    }
    for (Worker& w : workers) {
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {}
        // A crash or a non-zero exit spoils the run, even if the worker's lines had arrived.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) broken = true;
    }
    // Workers use this folder until they exit, so it is removed only after the waits.
    fs::remove_all(scratch, ec);
    if (broken || static_cast<long>(games.size()) != total) {
        progress << "ringtower balance: a worker failed; " << games.size() << " of " << total << " games came back\n";
        return 1;
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::vector<BalanceRow> rows = SummariseBalance(games);
    PrintBalanceTable(rows, out);
    char summary[200];
    // The rate is per worker: 200 games in 50 s with 4 workers give 200 / 50 / 4 = 1.0.
    std::snprintf(summary, sizeof summary, "balance: %ld games in %.1f s with %d workers (%.1f games/s per worker)\n",
                  total, wall, jobs, wall > 0 ? static_cast<double>(total) / wall / jobs : 0.0);
    out << summary;
    std::string error;
    // The order matters, since gnuplot reads the CSV; if writing that fails, no plot is tried and
    // its error is the one shown.
    if (!WriteBalanceCsv(rows, outDir / "balance.csv", error) || !PlotBalance(outDir, error)) {
        progress << "ringtower balance: " << error << "\n";
        return 1;
    }
    out << "balance: wrote " << (outDir / "balance.csv").string() << " and " << (outDir / "balance.png").string()
        << "\n";
    return 0;
}

}  // namespace RingtowerApp
