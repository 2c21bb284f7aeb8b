#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace CentreDemo {

// A child program started from an argument vector (no shell, no PATH search). Its standard input
// is /dev/null, its standard error goes to a log file, and its standard output is a pipe read
// with ReadLine (or the log file too). No descriptor of this process leaks into it, and it gets
// SIGKILL when this process dies, so it never outlives the demo. The destructor stops it.
class SpawnedProcess {
public:
    // Throws std::runtime_error when the log cannot be opened or the fork fails. A program that
    // cannot be executed exits with 127 (see Wait).
    SpawnedProcess(const std::vector<std::string>& argv, const std::filesystem::path& logFile, bool pipeOutput);
    ~SpawnedProcess();
    SpawnedProcess(const SpawnedProcess&) = delete;
    SpawnedProcess& operator=(const SpawnedProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // One line of standard output without its newline; none when the time is up, the child
    // closed its output, or `cancelled` returned true (checked about every 100 ms).
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout, const std::function<bool()>& cancelled = {});
    // The exit code (128 + signal when killed) once the child has ended within `timeout`.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    // SIGTERM, then SIGKILL when the child has not ended within `grace`; reaps it. Returns the
    // exit code. Calling it again returns the same code.
    int Stop(std::chrono::milliseconds grace);

private:
    void CloseOutput();

    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffered_;
    std::optional<int> exitCode_;
};

}  // namespace CentreDemo
