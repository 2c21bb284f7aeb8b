#pragma once
#include <type_traits>

#include "platform/engine/services/Services.h"

namespace Engine {

class IAnalyticsSink;
class ILeaderboardService;
class TextMeasurer;
class UrlOpener;

// Installs a platform service (analytics sink, leaderboard, URL opener, text measurer) for the
// guard's lifetime and puts back the one installed before, also when a test fails early.
template <class Service>
class ScopedService {
public:
    explicit ScopedService(Service& service) : previous_(Install(&service)) {}
    ~ScopedService() { Install(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    static Service* Install(Service* service) {
        if constexpr (std::is_same_v<Service, IAnalyticsSink>)
            return Services::SetAnalytics(service);
        else if constexpr (std::is_same_v<Service, ILeaderboardService>)
            return Services::SetLeaderboard(service);
        else if constexpr (std::is_same_v<Service, TextMeasurer>)
            return Services::SetTextMeasurer(service);
        else {
            static_assert(std::is_same_v<Service, UrlOpener>, "a service of Services");
            return Services::SetUrlOpener(service);
        }
    }

    Service* previous_;
};

}  // namespace Engine
