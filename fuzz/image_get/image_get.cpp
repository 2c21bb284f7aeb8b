// A finished image download as the storage server might send it: the first byte picks the
// answer (transport failure, 200, 304, 404 or another status), the rest is the body, which
// the image helpers decode when the status is 200.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "connector/image/ImageDecoder.h"
#include "connector/image/ImageUploadUtils.h"

namespace {
using namespace VelmoraConnector;

class FinishedResponse : public HttpResponse {
public:
    FinishedResponse(bool error, std::int32_t status, Bytes body)
        : error_(error), status_(status), body_(std::move(body)) {}
    bool Done() override { return true; }
    bool Error() override { return error_; }
    std::string ErrorMessage() override { return "reset"; }
    std::int32_t Status() override { return status_; }
    const Bytes& Body() override { return body_; }
    std::optional<std::string> GetHeader(const std::string&) override { return "\"etag\""; }

private:
    bool error_;
    std::int32_t status_;
    Bytes body_;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::int32_t statuses[] = {200, 200, 200, 304, 404, 500};
    const std::uint8_t pick = data[0];
    const bool error = pick == 0xff;
    const std::int32_t status = statuses[pick % 6];
    auto response = std::make_shared<FinishedResponse>(error, status, Bytes(data + 1, data + size));
    ImageWebRequest request("GET", "https://store.test/i", response);
    UserImageGetResult result = ImageUploadUtils::ParseDoneImageGet(request);
    if (result.ProfileImage) {
        const auto& image = *result.ProfileImage;
        // A found image is whole: its pixels match its size and its size is within the cap.
        if (image.Width <= 0 || image.Height <= 0 || image.Width > ImageDecoder::kMaxSide ||
            image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height * 4) {
            __builtin_trap();
        }
    }
    return 0;
}
