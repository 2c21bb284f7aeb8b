#pragma once
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/engine/core/Component.h"
#include "platform/host/DesktopHostActivity.h"
#include "platform/host/HostBridge.h"

namespace Host {

// Keeps a scene's own bridge with the desktop stand-in as its activity, and runs the stand-in's
// clock on the scene's unscaled frame time. Lines of the call log go to the given file (appended)
// when one is given.
class DesktopHost : public Engine::Component {
public:
    DesktopHost();
    ~DesktopHost() override;

    // Replaces the stand-in with one of these options (its call log starts empty).
    void Configure(DesktopHostOptions options, const std::filesystem::path& logFile = {});

    HostBridge& bridge() { return bridge_; }
    DesktopHostActivity& activity() { return *activity_; }

protected:
    void Update() override;

private:
    HostBridge bridge_;
    std::shared_ptr<DesktopHostActivity> activity_;
    std::unique_ptr<std::ofstream> logFile_;
};

}  // namespace Host
