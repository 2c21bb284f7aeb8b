#pragma once

namespace Engine {

class Device;
class IAnalyticsSink;
class ILeaderboardService;
class Resources;
class TextMeasurer;
class UrlOpener;

// The process-wide platform services. Each starts with a default that works headless (log the
// event, keep scores in memory, log the URL, estimate text heights); a host installs its own with
// the setters, which take a service it keeps alive, or nullptr to go back to the default, and
// return the one installed before (tests use ScopedService, which puts it back). Main thread only.
class Services {
public:
    static IAnalyticsSink& analytics();
    static IAnalyticsSink* SetAnalytics(IAnalyticsSink* sink);

    static ILeaderboardService& leaderboard();
    static ILeaderboardService* SetLeaderboard(ILeaderboardService* service);

    static UrlOpener& urlOpener();
    static UrlOpener* SetUrlOpener(UrlOpener* opener);

    // Wraps label texts for the layout (the headless default estimates).
    static TextMeasurer& textMeasurer();
    static TextMeasurer* SetTextMeasurer(TextMeasurer* measurer);

    static Device& device();
    static Resources& resources();
};

}  // namespace Engine
