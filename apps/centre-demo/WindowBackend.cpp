/*
 * Sets up what the window's centre talks to and ties its lifetime to one object. The calls go in
 * order: the constructor reads the config and opens the preferences, Start creates the servers'
 * client side, AddTo puts the queue into the scene, and Connect hands that queue to the centre and
 * begins the login. Without a connector, AddTo and Connect do nothing.
 */
#include "apps/centre-demo/WindowBackend.h"

#include <iostream>

#include "apps/centre-demo/DemoHost.h"
#include "apps/centre-demo/QueuePump.h"
#include "apps/centre-demo/StopSignal.h"
#include "centre/core/VokCenter.h"
#include "centre/helpcentre/client/RequestManager.h"
#include "centre/settings/VokCenterSettings.h"
#include "platform/engine/core/Scene.h"

namespace CentreDemo {

WindowBackend::WindowBackend(const Options& options) : options_(options) {
    if (!options_.configFile.empty()) config_ = VelmoraConnector::ConnectorConfig::LoadFile(options_.configFile);
    // A help desk alone gives false, so preferences_ stays null unless a data folder was named;
    // with no options at all it is true and the default folder is used.
    const bool connector = config_ || options_.helpDesk.empty();
    if (connector || options_.dataDir)
        preferences_ = DemoHost::OpenPreferences(options_.dataDir.value_or(DemoHost::DefaultDataDir()));
}

void WindowBackend::Start() {
    using namespace VokCenterTool;
    std::optional<VelmoraConnector::ConnectorConfig> config = config_;
    if (options_.helpDesk.empty() && !config) {
        LocalBackend::Options launch;
        // Lets an interrupt end the wait for the server instead of being noticed only once it is
        // ready.
        launch.Cancelled = [] { return StopSignal::Raised(); };
        local_ = std::make_unique<LocalBackend>(launch);
        std::cerr << "local backend: " << local_->ClientConfig().apiUrl << " (dev-server pid " << local_->Pid()
                  << ", folder " << local_->Folder().string() << ", ready in " << local_->StartMilliseconds()
                  << " ms)\n";
        VokCenterSettings::SetHelpDeskBaseOverride(local_->HelpDeskBase());
        RequestManager::Instance().Requests().ClientSettings.CaFile = local_->CaFile().string();
        config = local_->ClientConfig();
    } else {
        if (!options_.helpDesk.empty()) VokCenterSettings::SetHelpDeskBaseOverride(options_.helpDesk);
        if (!options_.caFile.empty()) RequestManager::Instance().Requests().ClientSettings.CaFile = options_.caFile;
    }
    if (!config) return;
    // The local backend's secrets last one run, so its store does too: it lives in the run's folder.
    std::optional<std::string> storeDir = options_.storeDir;
    if (local_) storeDir = (local_->Folder() / "store").string();
    connector_ = std::make_unique<DemoConnector>(*config, storeDir);
}

// This body runs before the members go. They are destroyed in reverse order of declaration, so
// connector_ is gone before local_, whose folder holds its store.
WindowBackend::~WindowBackend() {
    // The help centre must not keep pointing at a server that is going away.
    if (local_) VokCenterTool::VokCenterSettings::SetHelpDeskBaseOverride(std::nullopt);
}

void WindowBackend::AddTo(Engine::Scene& scene) {
    if (!connector_) return;
    scene.CreateObject("ConnectorQueue").AddComponent<QueuePump>().queue = connector_->Queue();
}

void WindowBackend::Connect() {
    if (!connector_) return;
    VokCenterTool::VokCenter::Init(connector_->Queue());
    // A weak pointer keeps the pending login callback from extending the queue's life; if the
    // queue is gone, the user line is skipped.
    std::weak_ptr<VelmoraConnector::QueueExecutor> queue = connector_->Queue();
    connector_->BeginLogIn(
        [queue, keeps = connector_->KeepsLogin()](std::optional<std::string> failure, bool registered) {
            if (failure) {
                std::cerr << "error: " << *failure << " (privacy requests stay unanswered)\n";
                return;
            }
            if (auto live = queue.lock()) std::cerr << "connector: logged in as user " << live->UserId() << "\n";
            if (registered && !keeps)
                std::cerr << "note: registered a new user for this run (give --store-dir to keep it)\n";
        });
}

}  // namespace CentreDemo
