/*
 * Holds all services in one State built on first use. Each replaceable service has a default
 * object and a pointer to an installed one; the getter picks the pointer when set, else the
 * default. Device and resources have no such pointer and are always the same objects.
 */
#include "platform/engine/services/Services.h"

#include <utility>

#include "platform/engine/services/Device.h"
#include "platform/engine/services/LocalLeaderboardService.h"
#include "platform/engine/services/LogAnalyticsSink.h"
#include "platform/engine/services/LoggingUrlOpener.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/ui/EstimatedTextMeasurer.h"

namespace Engine {
namespace {
// The defaults are owned here, the pointers are not: an installed service must stay alive until it
// is replaced.
struct State {
    LogAnalyticsSink defaultAnalytics;
    LocalLeaderboardService defaultLeaderboard;
    LoggingUrlOpener defaultUrlOpener;
    EstimatedTextMeasurer defaultTextMeasurer;
    IAnalyticsSink* analytics = nullptr;
    ILeaderboardService* leaderboard = nullptr;
    UrlOpener* urlOpener = nullptr;
    TextMeasurer* textMeasurer = nullptr;
    Device device;
    Resources resources;
};
// A function-local static is built at the first call, so services can be used even while other
// globals are being initialised.
State& S() {
    static State s;
    return s;
}
}  // namespace

IAnalyticsSink& Services::analytics() {
    return S().analytics ? *S().analytics : S().defaultAnalytics;
}
IAnalyticsSink* Services::SetAnalytics(IAnalyticsSink* sink) {
    // Returns null when the default was in use, not the default's address; passing that null back
    // therefore brings the default back.
    return std::exchange(S().analytics, sink);
}

ILeaderboardService& Services::leaderboard() {
    return S().leaderboard ? *S().leaderboard : S().defaultLeaderboard;
}
ILeaderboardService* Services::SetLeaderboard(ILeaderboardService* service) {
    return std::exchange(S().leaderboard, service);
}

UrlOpener& Services::urlOpener() {
    return S().urlOpener ? *S().urlOpener : S().defaultUrlOpener;
}
UrlOpener* Services::SetUrlOpener(UrlOpener* opener) {
    return std::exchange(S().urlOpener, opener);
}

TextMeasurer& Services::textMeasurer() {
    return S().textMeasurer ? *S().textMeasurer : S().defaultTextMeasurer;
}
TextMeasurer* Services::SetTextMeasurer(TextMeasurer* measurer) {
    return std::exchange(S().textMeasurer, measurer);
}

Device& Services::device() {
    return S().device;
}
Resources& Services::resources() {
    return S().resources;
}

}  // namespace Engine
