#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace IntegrationTests {

// A child process started by a test. It dies with the test process (parent-death signal), and
// the destructor kills and reaps it, so a failing test never leaves a server behind.
class ChildProcess {
public:
    struct Result {
        int ExitCode = -1;  // 128 + signal when killed
        std::string Out;
        std::string Err;
        bool TimedOut = false;
    };

    // Standard output is a pipe read with ReadLine; standard error goes to `stderrFile`.
    ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& stderrFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    void Signal(int signal);
    // The exit code once the child has ended within `timeout`, else none.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    pid_t Pid() const { return pid_; }

    // Runs to the end with both outputs captured; killed after `timeout`.
    static Result Run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffered_;
    std::optional<int> exitCode_;
};

}  // namespace IntegrationTests
