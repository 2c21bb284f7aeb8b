/*
 * Owns the bridge, its activity and an optional log stream, and advances the activity each update.
 */
#include "platform/host/DesktopHost.h"

#include <system_error>
#include <utility>

#include "platform/engine/time/Clock.h"

namespace Host {

DesktopHost::DesktopHost() {
    // Ensures activity_ is set from the start, as Update() and activity() dereference it
    // unchecked.
    Configure({});
}

DesktopHost::~DesktopHost() {
    bridge_.SetCurrentActivity(nullptr);
}

void DesktopHost::Configure(DesktopHostOptions options, const std::filesystem::path& logFile) {
    activity_ = std::make_shared<DesktopHostActivity>(bridge_, std::move(options));
    logFile_.reset();
    if (!logFile.empty()) {
        std::error_code ec;
        if (logFile.has_parent_path()) std::filesystem::create_directories(logFile.parent_path(), ec);
        logFile_ = std::make_unique<std::ofstream>(logFile, std::ios::app);
        // A file that cannot be opened just means no log sink; directory errors are ignored and
        // show up here.
        if (!*logFile_) logFile_.reset();
    }
    if (logFile_) {
        std::ofstream* out = logFile_.get();
        activity_->SetLogSink([out](std::string_view line) {
            *out << line << '\n';
            // Flushed per line so that earlier lines survive an abrupt exit.
            out->flush();
        });
    }
    bridge_.SetCurrentActivity(activity_);
}

void DesktopHost::Update() {
    activity_->Advance(clock().unscaledDeltaTime());
}

}  // namespace Host
