/*
 * Starts an Xvfb server as a child process, learns its display number through a pipe and points
 * DISPLAY at it; the destructor stops the server and restores the variable. A failed start leaves
 * display_ empty and gives a reason, so tests can skip.
 */
#include "tests/desktop/support/XvfbDisplay.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace DesktopTest {
namespace {

std::string FindXvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        std::filesystem::path p = std::filesystem::path(dir) / "Xvfb";
        if (access(p.c_str(), X_OK) == 0) return p.string();
    }
    return {};
}

}  // namespace

XvfbDisplay::XvfbDisplay() {
    if (const char* d = std::getenv("DISPLAY")) {
        hadDisplay_ = true;
        oldDisplay_ = d;
    }
    std::string xvfb = FindXvfb();
    if (xvfb.empty()) {
        reason_ = "Xvfb is not installed (Debian package xvfb); window tests need a display";
        return;
    }
    int fds[2];
    // The write end stays open across exec, and its number is passed as -displayfd.
    if (pipe(fds) != 0) {
        reason_ = "no pipe for Xvfb";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_RDWR);
        // Keeps the server's output out of the test's own.
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        std::string fd = std::to_string(fds[1]);
        execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
              "-noreset", static_cast<char*>(nullptr));
        // Reached if exec fails; _exit leaves the parent's buffers and exit handlers alone in the
        // forked child.
        _exit(127);
    }
    // Without this the parent would hold a write end itself, and read would never report end of
    // file when the server dies.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        reason_ = "could not start Xvfb";
        return;
    }
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd pfd{fds[0], POLLIN, 0};
    // Polls in steps counted as 100 ms, up to 10 seconds, so a silent server cannot hang the test.
    for (int waited = 0; waited < 10000;) {
        int r = poll(&pfd, 1, 100);
        waited += 100;
        if (r > 0) {
            char buf[32];
            ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, static_cast<std::size_t>(n));
            if (number.find('\n') != std::string::npos) break;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child is already reaped, so the destructor must not signal or wait for this id.
            pid_ = -1;
            break;
        }
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
    if (number.empty()) {
        reason_ = "Xvfb did not start";
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        return;
    }
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Waiting after the signal leaves no zombie behind.
        waitpid(pid_, nullptr, 0);
    }
    if (hadDisplay_)
        setenv("DISPLAY", oldDisplay_.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

}  // namespace DesktopTest
