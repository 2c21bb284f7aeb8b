/*
 * Starts a child program with fork and execv, reads its output by line and reaps it. The
 * constructor opens the log and the optional pipe, then forks; ExecChild finishes the child's
 * side. ReadLine moves pipe bytes into buffered_ and cuts lines from it, while Wait polls for the
 * end and stores the result in exitCode_. Once exitCode_ is set, the process id is neither waited
 * for nor signalled again, since the system may have reused it.
 */
#include "apps/centre-demo/SpawnedProcess.h"

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace CentreDemo {
namespace {

using Clock = std::chrono::steady_clock;

// An exit with 3 gives 3; a death by SIGKILL (9) gives 137, as shells report it.
int DecodeStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// Between fork and exec only async-signal-safe calls: the parent may run other threads (the help
// centre's downloads) whose locks the child inherits in whatever state they were.
[[noreturn]] void ExecChild(char* const* argv, int outFd, int logFd, pid_t parent) {
    // The death signal covers only a parent that dies after this call, hence the getppid check.
    // Linux ties it to the thread that forked, so construct the object on a thread that outlives
    // the child.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);  // the parent died before the line above
    // The demo catches SIGINT/SIGTERM; the server must get the default actions and no blocked set.
    struct sigaction fallback {};
    // exec resets caught signals by itself but leaves ignored ones ignored and keeps the blocked
    // mask, so both are set explicitly.
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGINT, &fallback, nullptr);
    sigaction(SIGTERM, &fallback, nullptr);
    sigaction(SIGPIPE, &fallback, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    const int devNull = open("/dev/null", O_RDONLY);
    // dup2 clears close-on-exec on its copies, so these three survive the exec although the
    // originals were opened with O_CLOEXEC.
    if (devNull < 0 || dup2(devNull, STDIN_FILENO) < 0 || dup2(outFd, STDOUT_FILENO) < 0 ||
        dup2(logFd, STDERR_FILENO) < 0)
        _exit(127);
    // Whatever else is open here (sockets, the window's descriptors) stays with the demo.
    if (syscall(SYS_close_range, 3U, ~0U, 0U) != 0) {
        for (int fd = 3; fd < 4096; ++fd) close(fd);
    }
    execv(argv[0], argv);
    _exit(127);
}

}  // namespace

SpawnedProcess::SpawnedProcess(const std::vector<std::string>& argv, const std::filesystem::path& logFile,
                               bool pipeOutput) {
    if (argv.empty()) throw std::runtime_error("no program to start");
    // Built before the fork because allocating memory is not async-signal-safe.
    std::vector<char*> pointers;
    for (const auto& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);

    const int logFd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (logFd < 0) throw std::runtime_error("cannot open the log file " + logFile.string());
    int pipeFds[2] = {-1, -1};
    if (pipeOutput && pipe2(pipeFds, O_CLOEXEC) != 0) {
        close(logFd);
        throw std::runtime_error("cannot make a pipe for " + argv[0]);
    }
    const int childOut = pipeOutput ? pipeFds[1] : logFd;
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) ExecChild(pointers.data(), childOut, logFd, parent);
    close(logFd);
    // If the parent kept this write end open, ReadLine would never see end of file.
    if (pipeOutput) close(pipeFds[1]);
    // A throwing constructor skips the destructor, so the read end must be closed by hand.
    if (pid_ < 0) {
        if (pipeOutput) close(pipeFds[0]);
        throw std::runtime_error("cannot start " + argv[0]);
    }
    out_ = pipeOutput ? pipeFds[0] : -1;
}

SpawnedProcess::~SpawnedProcess() {
    Stop(std::chrono::seconds(3));
}

void SpawnedProcess::CloseOutput() {
    if (out_ >= 0) close(out_);
    out_ = -1;
}

std::optional<std::string> SpawnedProcess::ReadLine(std::chrono::milliseconds timeout,
                                                    const std::function<bool()>& cancelled) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        // Buffered lines come first, even after a cancel or a closed pipe: "ab\ncd" yields "ab"
        // and keeps "cd".
        if (auto newline = buffered_.find('\n'); newline != std::string::npos) {
            std::string line = buffered_.substr(0, newline);
            buffered_.erase(0, newline + 1);
            return line;
        }
        if (out_ < 0 || (cancelled && cancelled())) return std::nullopt;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd fd{out_, POLLIN, 0};
        // Slices of at most 100 ms let the loop ask cancelled again: 250 ms left means waits of
        // about 100, 100 and 50.
        const int ready = poll(&fd, 1, static_cast<int>(std::min<long long>(left, 100)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return std::nullopt;
        if (ready == 0) continue;
        char chunk[4096];
        const ssize_t got = read(out_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {  // the child closed its output (it ended, most likely)
            CloseOutput();
            return std::nullopt;
        }
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
}

std::optional<int> SpawnedProcess::Wait(std::chrono::milliseconds timeout) {
    if (exitCode_ || pid_ <= 0) return exitCode_;
    const auto deadline = Clock::now() + timeout;
    while (true) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            exitCode_ = DecodeStatus(status);
            return exitCode_;
        }
        if (done < 0 && errno != EINTR) {  // not our child any more: nothing to wait for
            exitCode_ = -1;
            return exitCode_;
        }
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int SpawnedProcess::Stop(std::chrono::milliseconds grace) {
    if (pid_ > 0 && !exitCode_) {
        kill(pid_, SIGTERM);
        if (!Wait(grace)) {
            kill(pid_, SIGKILL);
            // SIGKILL cannot be caught or ignored, so this repeats only until the kernel has ended
            // the child.
            while (!Wait(std::chrono::seconds(1))) {}
        }
    }
    CloseOutput();
    return exitCode_.value_or(-1);
}

}  // namespace CentreDemo
