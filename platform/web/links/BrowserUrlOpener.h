#pragma once
#include <string_view>

#include "platform/engine/services/UrlOpener.h"

namespace Web {

// Opens links in a new tab of the browser (window.open, no opener handed over). Only web and
// mail addresses go out, so text from settings or a server cannot run script in the page's name.
// A link the browser refuses (a pop-up blocker) is counted, for the page to say so.
class BrowserUrlOpener : public Engine::UrlOpener {
public:
    BrowserUrlOpener();
    ~BrowserUrlOpener() override;
    BrowserUrlOpener(const BrowserUrlOpener&) = delete;
    BrowserUrlOpener& operator=(const BrowserUrlOpener&) = delete;

    void OpenURL(std::string_view url) override;
    // Links that could not be opened since the last call.
    int TakeFailures();

private:
    bool installed_ = false;
    int failures_ = 0;
};

}  // namespace Web
