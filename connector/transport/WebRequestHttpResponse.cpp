/*
 * Reads the state of one transfer as it runs. Done is the one method that moves it on, so a caller
 * repeats Done until it is true and then reads the outcome.
 */
#include "connector/transport/WebRequestHttpResponse.h"

#include "platform/net/CurlMulti.h"
#include "platform/net/CurlTransfer.h"

namespace VelmoraConnector {

WebRequestHttpResponse::WebRequestHttpResponse(std::shared_ptr<Net::CurlMulti> multi,
                                               std::unique_ptr<Net::CurlTransfer> transfer)
    : multi_(std::move(multi)), transfer_(std::move(transfer)) {}

// Defined here because deleting the transfer needs its complete type, which the header only
// declares.
WebRequestHttpResponse::~WebRequestHttpResponse() = default;

// The multi handle is shared, so one poll can also advance other responses' transfers. A finished
// transfer no longer drives it.
void WebRequestHttpResponse::Poll() {
    if (!transfer_->Finished()) multi_->Perform();
}

bool WebRequestHttpResponse::Done() {
    Poll();
    return transfer_->Finished();
}

bool WebRequestHttpResponse::Error() {
    return transfer_->Failed();
}

std::string WebRequestHttpResponse::ErrorMessage() {
    return transfer_->ErrorMessage();
}

std::int32_t WebRequestHttpResponse::Status() {
    return static_cast<std::int32_t>(transfer_->Status());
}

const Bytes& WebRequestHttpResponse::Body() {
    return transfer_->Body();
}

std::optional<std::string> WebRequestHttpResponse::GetHeader(const std::string& name) {
    return transfer_->Header(name);
}

}  // namespace VelmoraConnector
