#pragma once
#include <string>
#include <string_view>

#include "platform/engine/services/UrlOpener.h"

namespace Desktop {

// Hands links to the system's handler (xdg-open: the browser, the mail program). Only web and
// mail addresses go out, so text from settings or a server cannot start another scheme's handler
// or pass itself off as an option; the address travels as one argument, never through a shell.
// Opening does not wait for the handler.
class SystemUrlOpener : public Engine::UrlOpener {
public:
    explicit SystemUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

    void OpenURL(std::string_view url) override;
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
};

}  // namespace Desktop
