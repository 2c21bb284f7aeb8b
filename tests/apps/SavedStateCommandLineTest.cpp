// The saved state from the command line: `prefs dump` only ever reads, a data folder that cannot
// be used stops a headless run, and a run whose saves fail says so and ends with a failure status.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/apps/RingtowerRun.h"

namespace RingtowerCliTest {
namespace {

namespace fs = std::filesystem;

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

bool Has(const RunResult& r, const std::string& part) {
    return r.output.find(part) != std::string::npos;
}

// As a player without rights to files made by root (file modes do not bind root itself).
std::string Unprivileged(const std::string& command) {
    return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " + command : command;
}

class SavedStateTest : public ::testing::Test {
protected:
    // A store with a game played in it.
    void SetUp() override {
        const RunResult r = RunRingtower({"--headless", "--autoplay", "--levels", "2", "--data-dir", data.str()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        fs::permissions(data.path(), fs::perms::all);
    }
    fs::path Db() const { return data.path() / "preferences.sqlite"; }
    TempFolder data;
};

TEST_F(SavedStateTest, DumpReadsAndChangesNothing) {
    const std::vector<std::string> names = Names(data.path());
    const std::string bytes = ReadFile(Db());
    RunResult r = RunRingtower({"prefs", "dump", "--data-dir", data.str()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("SaveData_v2\t{\"highScore\":"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"level\":2,"), std::string::npos) << r.output;
    EXPECT_EQ(Names(data.path()), names);
    EXPECT_EQ(ReadFile(Db()), bytes);

    // Damaged: cut short, then not a database at all. It stays as it is, and the dump says why.
    for (const std::string& damaged : {bytes.substr(0, 2000), std::string(3000, 'Z')}) {
        {
            std::ofstream out(Db(), std::ios::binary | std::ios::trunc);
            out << damaged;
        }
        r = RunRingtower({"prefs", "dump", "--data-dir", data.str()});
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_TRUE(Has(r, "prefs dump: " + Db().string() + " cannot be read: ")) << r.output;
        EXPECT_EQ(Names(data.path()), names);
        EXPECT_EQ(ReadFile(Db()), damaged);
    }

    // Not a folder, and a folder that is not there.
    std::ofstream(data.path() / "plain") << "x";
    r = RunRingtower({"prefs", "dump", "--data-dir", (data.path() / "plain").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(Has(r, "is not a folder")) << r.output;
    r = RunRingtower({"prefs", "dump", "--data-dir", (data.path() / "none").string()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "");
    EXPECT_FALSE(fs::exists(data.path() / "none"));
}

TEST_F(SavedStateTest, AHeadlessRunRefusesADataFolderItCannotUse) {
    std::ofstream(data.path() / "plain") << "x";
    const RunResult r = RunRingtower({"--headless", "--frames", "10", "--data-dir", (data.path() / "plain").string()});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_TRUE(Has(r, "ringtower: the data folder cannot be used: ")) << r.output;
    EXPECT_FALSE(Has(r, "ran 10 frames"));
}

// A store left read-only (a run with sudo): the run reads it, plays on from the saved level, says
// at once that progress cannot be saved, and ends with one summary line and status 1.
TEST_F(SavedStateTest, AReadOnlyStoreIsReadAndTheFailedSavesAreReported) {
    fs::permissions(Db(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string bytes = ReadFile(Db());
    const RunResult r = RunShell(
        Unprivileged(RingtowerCommand({"--headless", "--autoplay", "--levels", "1", "--data-dir", data.str()})));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_TRUE(Has(r, "level 3: won")) << r.output;  // the saved progress was read
    EXPECT_TRUE(Has(r, "ringtower: progress cannot be saved: ")) << r.output;
    EXPECT_TRUE(Has(r, " saves failed, the progress of this run is not saved")) << r.output;
    EXPECT_EQ(ReadFile(Db()), bytes);
    for (const std::string& name : Names(data.path())) EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
}

// A disk that fills up: the saved level is read, and the run ends with status 1 and one line.
TEST_F(SavedStateTest, AFullDiskEndsTheRunWithAFailureStatus) {
    const fs::path disk = data.path() / "disk";
    fs::create_directories(disk);
    const std::string play =
        RingtowerCommand({"--headless", "--autoplay", "--levels", "1", "--data-dir", disk.string()});
    const std::string script = "mount -t tmpfs -o size=300k tmpfs " + Quote(disk.string()) + " || exit 99; " + play +
                               " >/dev/null 2>&1 || exit 98; dd if=/dev/zero of=" + Quote((disk / "fill").string()) +
                               " bs=4k 2>/dev/null; " + play;
    const RunResult r = RunShell("unshare -m sh -c " + Quote(script));
    if (r.exitCode == 99 || Has(r, "unshare: ")) GTEST_SKIP() << "no tmpfs to fill here: " << r.output;
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_TRUE(Has(r, "level 2: won")) << r.output;
    EXPECT_TRUE(Has(r, " failed, the progress of this run is not saved")) << r.output;
    EXPECT_LE(std::count(r.output.begin(), r.output.end(), '\n'), 8) << r.output;  // no line per failed save
}

}  // namespace
}  // namespace RingtowerCliTest
