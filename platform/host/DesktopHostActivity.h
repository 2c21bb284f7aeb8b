#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/DesktopHostOptions.h"
#include "platform/host/IHostActivity.h"

namespace Host {

class HostBridge;

// Stands in for the phone activity on the desktop and in headless runs: offers "loadVideo",
// "loadBanner", "loadNative", "openPolicy", "moreGame", "exitGame" and "curPlatform", logs every
// call, and answers each video request through the bridge's messages. Time is what Advance is
// given (the scene's unscaled frame time), so a headless run answers on the same frame each time.
// Main thread only.
class DesktopHostActivity : public IHostActivity {
public:
    struct CallRecord {
        std::string method;
        std::vector<HostValue> arguments;
        double time = 0;  // the stand-in's clock at the call
    };

    // Asks a person whether the video was watched; `answer` may run now or later, with true
    // (watched) or false, on the main thread. Used instead of the fixed answer while set.
    using VideoPrompt = std::function<void(std::function<void(bool watched)> answer)>;
    using LogSink = std::function<void(std::string_view line)>;

    DesktopHostActivity(HostBridge& bridge, DesktopHostOptions options = {});

    HostValue Call(std::string_view method, std::span<const HostValue> arguments) override;

    // Moves the stand-in's clock on and sends the answers that are due.
    void Advance(double unscaledSeconds);

    void SetVideoPrompt(VideoPrompt prompt) { prompt_ = std::move(prompt); }
    void SetLogSink(LogSink sink) { log_ = std::move(sink); }

    const DesktopHostOptions& options() const { return options_; }
    const std::vector<CallRecord>& calls() const { return calls_; }
    int CallCount(std::string_view method) const;
    std::size_t pendingAnswers() const { return pending_.size(); }
    bool exitRequested() const { return exitRequested_; }
    double time() const { return time_; }

    // "loadVideo(false)", "curPlatform() -> desktop": the form of the log lines.
    static std::string Describe(std::string_view method, std::span<const HostValue> arguments);

private:
    struct PendingAnswer {
        double due;
        bool watched;
    };
    void RequestVideo();
    void Answer(bool watched);
    void Write(const std::string& line);

    HostBridge& bridge_;
    DesktopHostOptions options_;
    VideoPrompt prompt_;
    LogSink log_;
    std::vector<CallRecord> calls_;
    std::vector<PendingAnswer> pending_;
    double time_ = 0;
    bool exitRequested_ = false;
};

}  // namespace Host
