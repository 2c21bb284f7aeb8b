/*
 * Drives transfers on one libcurl multi handle: a transfer adds itself, Perform moves them on and
 * hands each finished one its result through OnDone.
 */
#include "platform/net/CurlMulti.h"

#include <stdexcept>

#include <curl/curl.h>

#include "platform/net/CurlGlobal.h"
#include "platform/net/CurlTransfer.h"

namespace Net {

std::shared_ptr<CurlMulti> CurlMulti::Create() {
    CurlGlobal::Ensure();
    return std::shared_ptr<CurlMulti>(new CurlMulti());
}

CurlMulti::CurlMulti() {
    handle_ = curl_multi_init();
    if (handle_ == nullptr) throw std::runtime_error("curl_multi_init failed");
}

// Transfers share ownership of this object and take themselves off before letting go, so no easy
// handle is still attached here.
CurlMulti::~CurlMulti() {
    curl_multi_cleanup(static_cast<CURLM*>(handle_));
}

void CurlMulti::Add(CurlTransfer& transfer) {
    CURLMcode code = curl_multi_add_handle(static_cast<CURLM*>(handle_), static_cast<CURL*>(transfer.easy_));
    if (code != CURLM_OK)
        throw std::runtime_error(std::string("cannot start the transfer: ") + curl_multi_strerror(code));
}

void CurlMulti::Remove(CurlTransfer& transfer) {
    curl_multi_remove_handle(static_cast<CURLM*>(handle_), static_cast<CURL*>(transfer.easy_));
}

void CurlMulti::Perform() {
    auto* multi = static_cast<CURLM*>(handle_);
    curl_multi_perform(multi, &running_);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* owner = nullptr;
        // Configure stored the transfer's address as the private pointer. OnDone takes the easy
        // handle off, which invalidates message, so nothing may read message after that call.
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        if (owner != nullptr) static_cast<CurlTransfer*>(owner)->OnDone(message->data.result);
    }
}

}  // namespace Net
