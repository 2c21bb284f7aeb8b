#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/centre-demo/DemoConnector.h"
#include "connector/queue/QueueExecutor.h"
#include "platform/engine/core/Scene.h"
#include "platform/store/PreferenceStore.h"

namespace VokCenterTool {
class PrivacyManager;
}

namespace CentreDemo {

// The centre's sample host, headless: a scene with the centre in it, the preference store in the
// data folder, and a connector queue built from the connector config (the file connector-cli
// reads), handed to the centre with VokCenter::Init. Frames drive the scene and the queue.
class DemoHost {
public:
    struct Options {
        std::string ConfigFile;
        std::string DataDir;
        std::optional<std::string> StoreDir;
    };

    // Throws std::exception with a message fit for the user when the config, the data folder or
    // the store cannot be used.
    explicit DemoHost(const Options& options);
    ~DemoHost();

    VokCenterTool::PrivacyManager& Privacy();
    VelmoraConnector::QueueExecutor& Queue() { return *connector_->Queue(); }
    Store::PreferenceStore& Preferences() { return *preferences_; }

    // Logs the queue in: the config's user and session when it has them, else the login kept
    // (encrypted) in the store folder from an earlier run, else a new registration, kept there
    // when there is a store folder. Returns an error message, or nothing on success.
    std::optional<std::string> LogIn(std::chrono::milliseconds timeout);

    // The preference store in `dataDir`; throws std::exception when it cannot be kept there.
    static std::shared_ptr<Store::PreferenceStore> OpenPreferences(const std::string& dataDir);
    // The demo's data folder when none is given: "centre-demo" beside the game's in the user's
    // data folder ($XDG_DATA_HOME, else ~/.local/share).
    static std::string DefaultDataDir();

    // One frame (about 1/60 s) at a time until `done` holds or the time is up; true when done.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

private:
    std::unique_ptr<DemoConnector> connector_;
    std::shared_ptr<Store::PreferenceStore> preferences_;
    std::unique_ptr<Engine::Scene> scene_;
};

}  // namespace CentreDemo
