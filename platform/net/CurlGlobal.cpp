/*
 * Guards libcurl's global set-up with a once flag.
 */
#include "platform/net/CurlGlobal.h"

#include <mutex>
#include <stdexcept>

#include <curl/curl.h>

namespace Net {

void CurlGlobal::Ensure() {
    static std::once_flag once;
    // A throw leaves the flag unset, so the next call tries again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("curl_global_init failed");
    });
}

}  // namespace Net
