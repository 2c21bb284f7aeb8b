/*
 * Brings the centre up without a window and drives it frame by frame. The constructor makes the
 * connector, the preference store and the scene, then hands the connector's queue to the centre.
 * Requests get their answers while RunUntil turns frames on the caller's thread, and LogIn is
 * built on that same loop.
 */
#include "apps/centre-demo/DemoHost.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "centre/core/CentreResources.h"
#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterBuilder.h"
#include "centre/privacy/PrivacyManager.h"
#include "platform/store/DataFolder.h"

namespace CentreDemo {

DemoHost::DemoHost(const Options& options) {
    // The config and both folders are tried before the scene is built, so a throw from them leaves
    // no half-made centre.
    connector_ = std::make_unique<DemoConnector>(VelmoraConnector::ConnectorConfig::LoadFile(options.ConfigFile),
                                                 options.StoreDir);
    preferences_ = OpenPreferences(options.DataDir);

    VokCenterTool::CentreResources::AddBuiltIn();
    scene_ = std::make_unique<Engine::Scene>();
    VokCenterTool::VokCenterBuilder::Options centre;
    centre.preferences = preferences_;
    VokCenterTool::VokCenterBuilder::Build(*scene_, centre);
    scene_->Initialise();
    VokCenterTool::VokCenter::Init(connector_->Queue());
}

// Members go in reverse order: the scene first, while the connector still holds the queue.
DemoHost::~DemoHost() = default;

std::shared_ptr<Store::PreferenceStore> DemoHost::OpenPreferences(const std::string& dataDir) {
    const Store::DataFolder folder{std::filesystem::path(dataDir)};
    if (!folder.Create()) throw std::runtime_error("cannot create the data folder " + dataDir);
    auto preferences = std::make_shared<Store::PreferenceStore>(folder);
    if (!preferences->isPersistent()) throw std::runtime_error("cannot keep the preference store in " + dataDir);
    return preferences;
}

std::string DemoHost::DefaultDataDir() {
    return (Store::DataFolder::Default().parent_path() / "centre-demo").string();
}

VokCenterTool::PrivacyManager& DemoHost::Privacy() {
    return *VokCenterTool::VokCenter::Privacy();
}

std::optional<std::string> DemoHost::LogIn(std::chrono::milliseconds timeout) {
    bool answered = false;
    std::optional<std::string> failure;
    // The flags live on this frame: once the wait gives up no further Update runs the receiver.
    connector_->BeginLogIn([&](std::optional<std::string> error, bool registered) {
        answered = true;
        failure = std::move(error);
        if (registered && !connector_->KeepsLogin())
            std::cerr << "note: registered a new user for this run (give --store-dir to keep it)\n";
    });
    // With a kept or configured login the receiver has already run, so this costs one frame.
    if (!RunUntil([&] { return answered; }, timeout)) return "registration timed out";
    return failure;
}

bool DemoHost::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto next = std::chrono::steady_clock::now();
    while (true) {
        connector_->Queue()->Update();
        scene_->Step();
        // Asked before the clock, so an answer in the last frame still counts, and even a tiny
        // timeout gets one full frame.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // The schedule moves in fixed steps: after a 5 ms first frame the sleep is 11 ms, and
        // after a 40 ms one the sleeps return at once until the schedule has caught up.
        next += std::chrono::milliseconds(16);
        std::this_thread::sleep_until(next);
    }
}

}  // namespace CentreDemo
