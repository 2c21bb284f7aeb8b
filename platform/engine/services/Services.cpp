#include "platform/engine/services/Services.h"

#include "platform/engine/services/Device.h"
#include "platform/engine/services/LocalLeaderboardService.h"
#include "platform/engine/services/LogAnalyticsSink.h"
#include "platform/engine/services/LoggingUrlOpener.h"
#include "platform/engine/services/Resources.h"

namespace Engine {
namespace {
struct State {
    LogAnalyticsSink defaultAnalytics;
    LocalLeaderboardService defaultLeaderboard;
    LoggingUrlOpener defaultUrlOpener;
    IAnalyticsSink* analytics = nullptr;
    ILeaderboardService* leaderboard = nullptr;
    UrlOpener* urlOpener = nullptr;
    Device device;
    Resources resources;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

IAnalyticsSink& Services::analytics() {
    return S().analytics ? *S().analytics : S().defaultAnalytics;
}
void Services::SetAnalytics(IAnalyticsSink* sink) {
    S().analytics = sink;
}

ILeaderboardService& Services::leaderboard() {
    return S().leaderboard ? *S().leaderboard : S().defaultLeaderboard;
}
void Services::SetLeaderboard(ILeaderboardService* service) {
    S().leaderboard = service;
}

UrlOpener& Services::urlOpener() {
    return S().urlOpener ? *S().urlOpener : S().defaultUrlOpener;
}
void Services::SetUrlOpener(UrlOpener* opener) {
    S().urlOpener = opener;
}

Device& Services::device() {
    return S().device;
}
Resources& Services::resources() {
    return S().resources;
}

}  // namespace Engine
