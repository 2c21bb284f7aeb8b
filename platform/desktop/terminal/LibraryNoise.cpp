/*
 * Points descriptor 2 at the log file for an object's lifetime: the constructor keeps a duplicate
 * of the old target, and the destructor puts it back.
 */
#include "platform/desktop/terminal/LibraryNoise.h"

#include <cstdio>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace Desktop {
namespace {
std::string& LogPath() {
    static std::string path;
    return path;
}
}  // namespace

void LibraryNoise::SetLogFile(std::string path) {
    LogPath() = std::move(path);
}

const std::string& LibraryNoise::LogFile() {
    return LogPath();
}

int LibraryNoise::OpenLog() {
    if (LogPath().empty()) return -1;
    return open(LogPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

LibraryNoise::LibraryNoise() {
    const int log = OpenLog();
    if (log < 0) return;
    // Text already buffered belongs to the old target, so it is flushed before descriptor 2 is
    // switched.
    std::cerr.flush();
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0) dup2(log, STDERR_FILENO);
    close(log);
}

LibraryNoise::~LibraryNoise() {
    if (saved_ < 0) return;
    std::cerr.flush();
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

}  // namespace Desktop
