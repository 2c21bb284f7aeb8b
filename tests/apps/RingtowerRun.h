#pragma once
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace RingtowerCliTest {

// What one run of the binary printed (standard output and error together) and how it ended.
struct RunResult {
    int exitCode = -1;
    std::string output;
};

inline std::string Quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a shell command, outputs captured.
inline RunResult RunShell(std::string command) {
    command += " 2>&1";
    RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// The ringtower binary with these arguments, quoted for the shell.
inline std::string RingtowerCommand(const std::vector<std::string>& args) {
    std::string command = Quote(RINGTOWER_BINARY);
    for (const std::string& a : args) command += " " + Quote(a);
    return command;
}

// Runs the ringtower binary with these arguments.
inline RunResult RunRingtower(const std::vector<std::string>& args) {
    return RunShell(RingtowerCommand(args));
}

// A fresh temporary folder, removed again at the end of the test.
class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path_ =
            std::filesystem::temp_directory_path() / ("ringtower-cli-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace RingtowerCliTest
