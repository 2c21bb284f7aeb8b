/*
 * Starts programs with fork and exec and collects their output and exit code under a time limit. A
 * ChildProcess object keeps a long-running child whose standard output is read line by line, while
 * Run handles a whole run in one call and captures both streams. Both go through ExecChild for the
 * child's side and DecodeStatus for the result. Once an exit code is stored the child has been
 * reaped, and its pid must not be used again.
 */
#include "tests/integration/support/ChildProcess.h"

#include <cerrno>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace IntegrationTests {
namespace {

using Clock = std::chrono::steady_clock;

// The pointers refer to the strings in `argv`, which must outlive them. The list is built before
// fork because allocating in the child is not async-signal-safe. execv needs the closing null.
std::vector<char*> ArgvPointers(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const auto& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void ExecChild(char* const* argv, int outFd, int errFd, pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no signal would ever come; a changed parent pid
    // reveals that.
    if (getppid() != parent) _exit(127);
    // dup2 clears close-on-exec on the copy, so the standard streams survive execv while the
    // original pipe ends close.
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    const int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, STDIN_FILENO);
    execv(argv[0], argv);
    _exit(127);
}

// An exit with 3 gives 3, and death by SIGKILL gives 128 + 9 = 137.
int DecodeStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// Never negative, because poll takes a negative timeout as waiting forever.
int RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& stderrFile) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const int errFd = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (errFd < 0) throw std::runtime_error("cannot open " + stderrFile.string());
    auto pointers = ArgvPointers(argv);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) ExecChild(pointers.data(), pipeFds[1], errFd, parent);
    // The read end reports end of file only after every write end is closed, the parent's copy
    // included.
    close(pipeFds[1]);
    close(errFd);
    if (pid_ < 0) {
        close(pipeFds[0]);
        throw std::runtime_error("fork failed");
    }
    out_ = pipeFds[0];
}

ChildProcess::~ChildProcess() {
    // With a stored exit code the pid may already belong to another process, so it is not
    // signalled.
    if (!exitCode_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (out_ >= 0) close(out_);
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        // One read can bring several lines, so the buffer is searched first: from "a\nb\n" this
        // call returns "a" and the next returns "b" without reading. An incomplete line stays
        // buffered after a timeout.
        if (auto newline = buffered_.find('\n'); newline != std::string::npos) {
            std::string line = buffered_.substr(0, newline);
            buffered_.erase(0, newline + 1);
            return line;
        }
        pollfd fd{out_, POLLIN, 0};
        const int ready = poll(&fd, 1, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char chunk[4096];
        const ssize_t got = read(out_, chunk, sizeof chunk);
        if (got <= 0) return std::nullopt;  // the child closed its output
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
}

void ChildProcess::Signal(int signal) {
    if (!exitCode_ && pid_ > 0) kill(pid_, signal);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    // A reaped child cannot be waited for twice, so later calls return the stored code.
    if (exitCode_) return exitCode_;
    const auto deadline = Clock::now() + timeout;
    while (true) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            exitCode_ = DecodeStatus(status);
            return exitCode_;
        }
        // Tested after waitpid, so even a zero timeout checks the child once.
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ChildProcess::Result ChildProcess::Run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
    int outPipe[2];
    int errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    auto pointers = ArgvPointers(argv);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) ExecChild(pointers.data(), outPipe[1], errPipe[1], parent);
    close(outPipe[1]);
    close(errPipe[1]);
    if (pid < 0) throw std::runtime_error("fork failed");

    Result result;
    const auto deadline = Clock::now() + timeout;
    // Both pipes are watched together; reading one to its end first could leave the child blocked
    // on the other once that is full.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.Out, &result.Err};
    int open = 2;
    while (open > 0) {
        const int ready = poll(fds, 2, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            result.TimedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char chunk[4096];
            const ssize_t got = read(fds[i].fd, chunk, sizeof chunk);
            if (got > 0) {
                sinks[i]->append(chunk, static_cast<std::size_t>(got));
            } else {
                close(fds[i].fd);
                // poll skips negative descriptors, so a finished stream no longer wakes the loop
                // while the other goes on.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (auto& fd : fds) {
        if (fd.fd >= 0) close(fd.fd);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.ExitCode = DecodeStatus(status);
    return result;
}

}  // namespace IntegrationTests
