#pragma once

#include <string>

namespace Net {

// Whether the device can reach the network at all (not whether a host answers).
class NetworkReachability {
public:
    // True when an interface other than loopback is up, or when `url` names a loopback
    // host (a local server needs no outside network).
    static bool IsReachable(const std::string& url);
    static bool IsLoopbackUrl(const std::string& url);
};

}  // namespace Net
