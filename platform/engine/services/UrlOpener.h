#pragma once
#include <string_view>

namespace Engine {

// Opens a link outside the game (a browser, a store page). The desktop layer provides one that
// hands the URL to the system; the default only logs it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void OpenURL(std::string_view url) = 0;
};

}  // namespace Engine
