/*
 * Tells from /proc whether a process has stopped running, either at once or by polling until a
 * timeout.
 */
#pragma once
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <sys/types.h>

namespace TestSupport {

// Gone, or a zombie waiting for its parent: either way no longer running.
inline bool ProcessGone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) return true;
    std::string line;
    std::getline(stat, line);
    // The name in parentheses may itself hold a ')', so the last one counts: in "12 (a) b) Z" the
    // state letter stands two places after it.
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

inline bool GoneWithin(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ProcessGone(pid)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace TestSupport
