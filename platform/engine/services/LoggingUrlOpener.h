#pragma once
#include <string>
#include <string_view>

#include "platform/engine/services/UrlOpener.h"

namespace Engine {

// Logs each URL it is asked to open and remembers the last one (for tests and headless runs).
class LoggingUrlOpener : public UrlOpener {
public:
    void OpenURL(std::string_view url) override;
    const std::string& lastUrl() const { return lastUrl_; }
    int openCount() const { return openCount_; }

private:
    std::string lastUrl_;
    int openCount_ = 0;
};

}  // namespace Engine
