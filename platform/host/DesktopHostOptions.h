#pragma once
#include <string>

namespace Host {

// How the desktop stand-in for the host activity behaves.
struct DesktopHostOptions {
    // Answer to every video request: "ok" (watched: "1"), "fail" ("0") or "none" (never answers).
    std::string videoResult = "ok";
    // Seconds of unscaled time before the answer arrives.
    double videoDelaySeconds = 0;
    // What "curPlatform" returns.
    std::string platformName = "desktop";
    // Where the answer goes: the bridge's scene object and its method.
    std::string callbackObject = "ADManager";
    std::string callbackMethod = "Video_CallBack";
    // Pages opened through the platform's URL opener; empty: only logged.
    std::string policyUrl;
    std::string moreGamesUrl;
};

}  // namespace Host
