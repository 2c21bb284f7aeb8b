#pragma once

#include <memory>
#include <string>
#include <utility>

#include "connector/transport/HttpResponse.h"

namespace VelmoraConnector {

// A transfer started by the image helpers: the transport's response in progress and where
// it went. Poll Done() once per frame; nothing blocks.
class ImageWebRequest {
public:
    ImageWebRequest(std::string method, std::string url, std::shared_ptr<HttpResponse> response)
        : method_(std::move(method)), url_(std::move(url)), response_(std::move(response)) {}

    bool Done() { return response_->Done(); }
    HttpResponse& Response() { return *response_; }
    const std::string& Method() const { return method_; }
    const std::string& Url() const { return url_; }
    // "GET https://..." (for messages).
    std::string ToString() const { return method_ + " " + url_; }

private:
    std::string method_;
    std::string url_;
    std::shared_ptr<HttpResponse> response_;
};

}  // namespace VelmoraConnector
