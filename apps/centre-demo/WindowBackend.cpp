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

WindowBackend::WindowBackend(const Options& options) {
    using namespace VokCenterTool;
    std::optional<VelmoraConnector::ConnectorConfig> config;
    if (!options.configFile.empty()) config = VelmoraConnector::ConnectorConfig::LoadFile(options.configFile);

    if (options.helpDesk.empty() && !config) {
        LocalBackend::Options launch;
        launch.Cancelled = [] { return StopSignal::Raised(); };
        local_ = std::make_unique<LocalBackend>(launch);
        std::cerr << "local backend: " << local_->ClientConfig().apiUrl << " (dev-server pid " << local_->Pid()
                  << ", folder " << local_->Folder().string() << ", ready in " << local_->StartMilliseconds()
                  << " ms)\n";
        VokCenterSettings::SetHelpDeskBaseOverride(local_->HelpDeskBase());
        RequestManager::Instance().Requests().ClientSettings.CaFile = local_->CaFile().string();
        config = local_->ClientConfig();
    } else {
        if (!options.helpDesk.empty()) VokCenterSettings::SetHelpDeskBaseOverride(options.helpDesk);
        if (!options.caFile.empty()) RequestManager::Instance().Requests().ClientSettings.CaFile = options.caFile;
    }

    if (config) {
        // The local backend's secrets last one run, so its store does too: it lives in the run's folder.
        std::optional<std::string> storeDir = options.storeDir;
        if (local_) storeDir = (local_->Folder() / "store").string();
        connector_ = std::make_unique<DemoConnector>(*config, storeDir);
    }
    if (connector_ || options.dataDir)
        preferences_ = DemoHost::OpenPreferences(options.dataDir.value_or(DemoHost::DefaultDataDir()));
}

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
