#pragma once

#include <mutex>
#include <string>
#include <utility>

namespace DevServer {

// The address clients reach this server at ("https://127.0.0.1:PORT/"), known once the port
// is bound; storage and share links handed out start with it.
class PublicBaseUrl {
public:
    void Set(std::string url) {
        std::lock_guard lock(mutex_);
        url_ = std::move(url);
    }
    std::string Get() const {
        std::lock_guard lock(mutex_);
        return url_;
    }

private:
    mutable std::mutex mutex_;
    std::string url_ = "https://127.0.0.1/";
};

}  // namespace DevServer
