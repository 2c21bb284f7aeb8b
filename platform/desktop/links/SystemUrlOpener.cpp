#include "platform/desktop/links/SystemUrlOpener.h"

#include <cctype>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/desktop/terminal/LibraryNoise.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/services/Services.h"

extern char** environ;

namespace Desktop {

bool SystemUrlOpener::MayOpen(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "mailto") {
        if (rest.empty()) return false;
    } else if (scheme == "http" || scheme == "https") {
        if (rest.size() <= 2 || rest.substr(0, 2) != "//") return false;
    } else {
        return false;
    }
    // Unsigned bytes matter: with a signed char, UTF-8 bytes from 0x80 up would be negative and
    // refused as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

void SystemUrlOpener::OpenURL(std::string_view url) {
    if (!MayOpen(url)) {
        Engine::Log::Warning("links: not opening '" + std::string(url.substr(0, 200)) +
                             "': only http, https and mailto addresses are opened");
        return;
    }
    std::string program = program_, address(url);
    std::vector<char*> argv = {program.data(), address.data(), nullptr};
    // The handler reads nothing and writes to the log (or nowhere), never to the terminal.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const int log = LibraryNoise::OpenLog();
    if (log >= 0) {
        posix_spawn_file_actions_adddup2(&files, log, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&files, log, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (log >= 0) close(log);
    if (failed != 0) {
        Engine::Log::Warning("links: cannot start " + program_ + ": " + std::strerror(failed));
        failures_->fetch_add(1);
        return;
    }
    // The handler may stay open for as long as the browser runs; it is reaped on its own.
    std::thread([pid, failures = failures_] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failures->fetch_add(1);
    }).detach();
}

SystemUrlOpener::Installation::Installation(SystemUrlOpener& opener) {
    // Setting returns the previous opener, so looking means swapping; an opener found there goes
    // straight back.
    Engine::UrlOpener* host = Engine::Services::SetUrlOpener(&opener);
    if (host) {
        Engine::Services::SetUrlOpener(host);
        return;
    }
    installed_ = true;
}

SystemUrlOpener::Installation::~Installation() {
    if (installed_) Engine::Services::SetUrlOpener(nullptr);
}

}  // namespace Desktop
