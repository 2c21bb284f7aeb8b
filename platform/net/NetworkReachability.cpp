/*
 * Judges from the local interface list whether a transfer is worth trying, without sending
 * anything. IsReachable first lets loopback URLs through, using the host that IsLoopbackUrl cuts
 * out of the text, and looks at the interfaces only for other hosts.
 */
#include "platform/net/NetworkReachability.h"

#include <algorithm>
#include <cctype>

#include <ifaddrs.h>
#include <net/if.h>

namespace Net {

bool NetworkReachability::IsLoopbackUrl(const std::string& url) {
    std::string rest = url;
    auto scheme = rest.find("://");
    if (scheme != std::string::npos) rest = rest.substr(scheme + 3);
    auto at = rest.find_first_of("/?#");
    if (at != std::string::npos) rest = rest.substr(0, at);
    // The path and query are gone by now, so an @ in them is not taken for user info:
    // me@LOCALHOST:80/a@b becomes LOCALHOST:80.
    auto userInfo = rest.rfind('@');
    if (userInfo != std::string::npos) rest = rest.substr(userInfo + 1);
    std::string host;
    if (!rest.empty() && rest.front() == '[') {
        // An IPv6 host has colons of its own, so the bracket ends it, not a colon.
        host = rest.substr(1, rest.find(']') - 1);
    } else {
        host = rest.substr(0, rest.find(':'));
    }
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

bool NetworkReachability::IsReachable(const std::string& url) {
    if (IsLoopbackUrl(url)) return true;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return true;  // cannot tell: let the transfer find out
    bool reachable = false;
    for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        if (entry->ifa_addr == nullptr) continue;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            reachable = true;
            break;
        }
    }
    freeifaddrs(list);
    return reachable;
}

}  // namespace Net
