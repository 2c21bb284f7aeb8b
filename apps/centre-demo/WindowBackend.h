#pragma once
#include <memory>
#include <optional>
#include <string>

#include "apps/centre-demo/DemoConnector.h"
#include "apps/centre-demo/LocalBackend.h"
#include "platform/store/PreferenceStore.h"

namespace Engine {
class Scene;
}

namespace CentreDemo {

// What the window's centre talks to. With neither a help desk nor a connector config given, a
// local backend of the demo's own serves both; a help desk alone means no connector (the privacy
// panels then report their failure); a config alone uses its server for the connector.
class WindowBackend {
public:
    struct Options {
        std::string helpDesk;
        std::string caFile;
        std::string configFile;
        std::optional<std::string> dataDir;  // default: DemoHost::DefaultDataDir() with a connector
        std::optional<std::string> storeDir;
    };

    // Reads the connector config and opens the preference store; throws std::exception with a
    // message for the user when either cannot be used. Nothing is started yet.
    explicit WindowBackend(const Options& options);
    ~WindowBackend();

    // Starts the local backend when one is needed, points the help centre at its host and builds
    // the connector. Throws std::exception with a message for the user on failure.
    void Start();

    // Where the terms flag is kept; null when it lives in memory (no connector, no --data-dir).
    const std::shared_ptr<Store::PreferenceStore>& Preferences() const { return preferences_; }

    // Before the scene is initialised: the object that runs the queue each frame.
    void AddTo(Engine::Scene& scene);
    // After the centre is built and the scene initialised: hands the queue to the centre and
    // starts the login (the window does not wait for it).
    void Connect();

private:
    Options options_;
    std::optional<VelmoraConnector::ConnectorConfig> config_;
    std::unique_ptr<LocalBackend> local_;
    std::unique_ptr<DemoConnector> connector_;
    std::shared_ptr<Store::PreferenceStore> preferences_;
};

}  // namespace CentreDemo
