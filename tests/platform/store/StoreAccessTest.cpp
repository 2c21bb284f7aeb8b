// The store on folders and disks that do not take writes: a read-only file or folder (say after
// a run with sudo), a full disk, and inspection that must change nothing. Each case runs in a
// child process: as an unprivileged user when the tests run as root (root ignores file modes),
// and with a small private tmpfs for the full disk.
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine/log/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

using namespace Store;
using Engine::Log;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// Runs `body` in a child process and hands back what it returned ("skip: ..." skips the test).
std::string InChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string out = body();
        if (write(fds[1], out.data(), out.size()) < 0) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    std::array<char, 4096> buf{};
    ssize_t n;
    while ((n = read(fds[0], buf.data(), buf.size())) > 0) out.append(buf.data(), static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " (child ended badly)";
    return out;
}

// In the child: root gives up its rights, so that file modes count.
bool BecomeUnprivileged() {
    if (geteuid() != 0) return true;
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

const char* ModeName(PreferenceStore::Mode m) {
    switch (m) {
        case PreferenceStore::Mode::Writable:
            return "writable";
        case PreferenceStore::Mode::ReadOnly:
            return "read-only";
        case PreferenceStore::Mode::Memory:
            return "memory";
    }
    return "?";
}

// What the store made of the folder, as one line the parent checks.
std::string Report(PreferenceStore& store, int& errors) {
    const bool wrote = store.SetString("SaveData_v2", "{\"level\":9}");
    const bool wroteAgain = store.SetInt("other", 1);
    return std::string(ModeName(store.mode())) + " level=" + store.GetString("SaveData_v2") +
           " shop=" + store.GetString("ShopItemsData") + " wrote=" + (wrote || wroteAgain ? "yes" : "no") +
           " failed=" + std::to_string(store.failedWrites()) + " errors=" + std::to_string(errors) +
           " problem=" + (store.problem().empty() ? "none" : "some");
}

struct StoreAccess : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("prefs-access-" + std::to_string(getpid()) + "-" +
                                           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(dir);
        PreferenceStore store{DataFolder(dir)};
        store.SetString("SaveData_v2", "{\"level\":21}");
        store.SetString("ShopItemsData", "{\"shopItems\":[]}");
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    fs::path dbFile() const { return dir / PreferenceStore::kFileName; }
};

// A read-only file, in a folder that takes writes and in one that does not: the save is read,
// nothing is moved or made, and writes fail, the first one logged.
TEST_F(StoreAccess, AStoreThatCannotBeWrittenIsReadAndLeftAlone) {
    for (fs::perms folder :
         {fs::perms::all, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec}) {
        fs::permissions(dir, fs::perms::owner_all);
        fs::permissions(dbFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(dir, folder);
        const std::string bytes = ReadFile(dbFile());
        const std::vector<std::string> names = Names(dir);
        const std::string report = InChild([&] {
            if (!BecomeUnprivileged()) return std::string("cannot drop rights");
            int errors = 0;
            Log::SetSink([&](Log::Level level, std::string_view) { errors += level == Log::Level::Error; });
            PreferenceStore store{DataFolder(dir)};
            errors = 0;  // the open's own line
            return Report(store, errors);
        });
        EXPECT_EQ(report,
                  "read-only level={\"level\":21} shop={\"shopItems\":[]} wrote=no failed=2 errors=1 problem=some")
            << "folder mode " << static_cast<int>(folder);
        EXPECT_EQ(ReadFile(dbFile()), bytes);
        EXPECT_EQ(Names(dir), names);
    }
}

// A full disk, during the run and before the start: the save is kept and read, every failed write
// is reported as failed (and logged once), nothing is moved aside, and writes work again once
// there is room.
TEST_F(StoreAccess, AFullDiskKeepsTheSaveAndReportsEveryFailedWrite) {
    const std::string report = InChild([&]() -> std::string {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "skip: no private mount namespace here";
        const fs::path disk = dir / "disk";
        fs::create_directories(disk);
        if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) return "skip: tmpfs cannot be mounted";
        auto fill = [&] {
            const int fd = open((disk / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            std::vector<char> block(4096, 'x');
            while (write(fd, block.data(), block.size()) > 0) {}
            while (write(fd, block.data(), 1) > 0) {}
            close(fd);
        };
        int errors = 0;
        Log::SetSink([&](Log::Level level, std::string_view) { errors += level == Log::Level::Error; });
        std::string line;
        {
            PreferenceStore store{DataFolder(disk)};
            store.SetString("SaveData_v2", "{\"level\":21}");
            fill();
            int failed = 0;
            for (int i = 0; i < 50; ++i) failed += !store.SetString("SaveData_v2", std::string(3000 + i, 'y'));
            line += "run: failed=" + std::to_string(failed) + "/" + std::to_string(store.failedWrites()) +
                    " errors=" + std::to_string(errors) + " level=" + store.GetString("SaveData_v2");
            fs::remove(disk / "filler");
            line += " recovered=" + std::to_string(store.SetString("SaveData_v2", "{\"level\":22}"));
        }
        fill();
        errors = 0;
        PreferenceStore store{DataFolder(disk)};
        line += "; start: " + Report(store, errors);
        bool moved = false;
        for (const std::string& name : Names(disk)) moved = moved || name.find(".corrupt-") != std::string::npos;
        line += " moved=" + std::to_string(moved);
        umount(disk.c_str());
        return line;
    });
    if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report,
              "run: failed=50/50 errors=1 level={\"level\":21} recovered=1; start: read-only level={\"level\":22} "
              "shop= wrote=no failed=2 errors=2 problem=some moved=0");
}

// Inspection opens nothing for writing: a damaged store stays where it is, a missing one is not
// made, and both say why they cannot be read.
TEST_F(StoreAccess, ReadOnlyAccessNeverChangesAnything) {
    {
        PreferenceStore inspect{DataFolder(dir), PreferenceStore::Access::ReadOnly};
        EXPECT_EQ(inspect.mode(), PreferenceStore::Mode::ReadOnly);
        EXPECT_EQ(inspect.GetString("SaveData_v2"), "{\"level\":21}");
        EXPECT_FALSE(inspect.SetString("SaveData_v2", "{}"));
    }
    {
        std::ofstream damage(dbFile(), std::ios::binary | std::ios::trunc);
        damage << std::string(3000, 'Z');
    }
    const std::vector<std::string> names = Names(dir);
    {
        PreferenceStore inspect{DataFolder(dir), PreferenceStore::Access::ReadOnly};
        EXPECT_EQ(inspect.mode(), PreferenceStore::Mode::Memory);
        EXPECT_NE(inspect.problem().find("cannot be read"), std::string::npos) << inspect.problem();
        EXPECT_TRUE(inspect.DumpLines().empty());
    }
    EXPECT_EQ(Names(dir), names);
    EXPECT_EQ(ReadFile(dbFile()), std::string(3000, 'Z'));

    const fs::path missing = dir / "never-made";
    PreferenceStore none{DataFolder(missing), PreferenceStore::Access::ReadOnly};
    EXPECT_EQ(none.mode(), PreferenceStore::Mode::Memory);
    EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
