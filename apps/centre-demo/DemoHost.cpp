#include "apps/centre-demo/DemoHost.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "centre/core/CentreResources.h"
#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterBuilder.h"
#include "centre/privacy/PrivacyManager.h"
#include "connector/records/SessionUser.h"
#include "connector/request/catalogue/RequestAutoRegister.h"
#include "platform/store/DataFolder.h"

namespace CentreDemo {
namespace {
// The demo's own login, kept in the connector's encrypted file store.
constexpr const char* kLoginKey = "centre_demo_login";
}  // namespace

DemoHost::DemoHost(const Options& options) {
    config_ = VelmoraConnector::ConnectorConfig::LoadFile(options.ConfigFile);
    if (options.StoreDir) connectorStore_ = config_.CreateFilePersistence(*options.StoreDir);
    queue_ = config_.CreateQueueExecutor(connectorStore_);

    const Store::DataFolder folder{std::filesystem::path(options.DataDir)};
    if (!folder.Create()) throw std::runtime_error("cannot create the data folder " + options.DataDir);
    preferences_ = std::make_shared<Store::PreferenceStore>(folder);
    if (!preferences_->isPersistent())
        throw std::runtime_error("cannot keep the preference store in " + options.DataDir);

    VokCenterTool::CentreResources::AddBuiltIn();
    scene_ = std::make_unique<Engine::Scene>();
    VokCenterTool::VokCenterBuilder::Options centre;
    centre.preferences = preferences_;
    VokCenterTool::VokCenterBuilder::Build(*scene_, centre);
    scene_->Initialise();
    VokCenterTool::VokCenter::Init(queue_);
}

DemoHost::~DemoHost() = default;

VokCenterTool::PrivacyManager& DemoHost::Privacy() {
    return *VokCenterTool::VokCenter::Instance()->_privacyManager;
}

std::optional<std::string> DemoHost::LogIn(std::chrono::milliseconds timeout) {
    if (config_.userId != 0 && config_.session && !config_.session->empty()) return std::nullopt;
    if (connectorStore_) {
        if (auto kept = connectorStore_->Get<VelmoraConnector::SessionUser>(kLoginKey); kept && kept->session) {
            queue_->SetUserId(kept->userId);
            queue_->SetSession(kept->session);
            return std::nullopt;
        }
    }
    VelmoraConnector::RequestAutoRegister hello;
    std::optional<std::string> failure;
    bool answered = false;
    queue_->QueueRequest(hello, [&](std::shared_ptr<VelmoraConnector::SessionUser> user,
                                    std::shared_ptr<VelmoraConnector::Error> error) {
        answered = true;
        if (!user) {
            failure = "registration failed: " + (error ? error->Message : std::string("no answer"));
            return;
        }
        queue_->SetUserId(user->userId);
        queue_->SetSession(user->session);
        if (connectorStore_)
            connectorStore_->Put(kLoginKey, user);
        else
            std::cerr << "note: registered a new user for this run (give --store-dir to keep it)\n";
    });
    if (!RunUntil([&] { return answered; }, timeout)) return "registration timed out";
    return failure;
}

bool DemoHost::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto next = std::chrono::steady_clock::now();
    while (true) {
        queue_->Update();
        scene_->Step();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        next += std::chrono::milliseconds(16);
        std::this_thread::sleep_until(next);
    }
}

}  // namespace CentreDemo
