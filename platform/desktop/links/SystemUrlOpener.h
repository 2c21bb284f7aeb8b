#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/services/UrlOpener.h"

namespace Desktop {

// Hands links to the system's handler (xdg-open: the browser, the mail program). Only web and
// mail addresses go out, so text from settings or a server cannot start another scheme's handler
// or pass itself off as an option; the address travels as one argument, never through a shell.
// Opening does not wait for the handler. What the handler prints goes to the window run's log
// file (LibraryNoise), not the terminal; a handler that cannot start or ends in failure (no
// browser, no mail program) is counted, for the window to say so.
class SystemUrlOpener : public Engine::UrlOpener {
public:
    explicit SystemUrlOpener(std::string program = "xdg-open")
        : program_(std::move(program)), failures_(std::make_shared<std::atomic<int>>(0)) {}

    void OpenURL(std::string_view url) override;
    // Links that could not be opened since the last call.
    int TakeFailures() { return failures_->exchange(0); }
    // http, https and mailto addresses without control characters or spaces.
    static bool MayOpen(std::string_view url);

    // Installs an opener for its lifetime unless the host has installed one of its own.
    class Installation {
    public:
        explicit Installation(SystemUrlOpener& opener);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

    private:
        bool installed_ = false;
    };

private:
    std::string program_;
    std::shared_ptr<std::atomic<int>> failures_;  // shared with the threads that wait for handlers
};

}  // namespace Desktop
