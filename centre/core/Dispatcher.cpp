#include "centre/core/Dispatcher.h"

#include <chrono>
#include <exception>
#include <memory>
#include <string>

#include "centre/core/VokLogger.h"

namespace VokCenterTool {

Dispatcher* Dispatcher::instance_ = nullptr;
std::atomic<bool> Dispatcher::instanceExists_{false};
std::atomic<std::thread::id> Dispatcher::mainThread_{};
std::atomic<std::size_t> Dispatcher::blockedWorkers_{0};
std::recursive_mutex Dispatcher::LockObject;
std::deque<Dispatcher::Action> Dispatcher::Actions;

Dispatcher::~Dispatcher() {
    // A component dropped without OnDestroy (a scene torn down before Initialise) must not
    // leave a dangling instance behind.
    Release();
}

void Dispatcher::Awake() {
    if (instance_ && instance_ != this) {
        // The engine removes whole objects only; a second dispatcher switches itself off instead.
        duplicate_ = true;
        SetEnabled(false);
        return;
    }
    instance_ = this;
    mainThread_.store(std::this_thread::get_id());
    instanceExists_.store(true);
}

void Dispatcher::OnDestroy() {
    Release();
}

void Dispatcher::Release() {
    if (duplicate_ || instance_ != this) return;
    instance_ = nullptr;
    instanceExists_.store(false);
}

void Dispatcher::Update() {
    if (duplicate_) return;
    // Actions run while the lock is held: a worker handing in more waits for this frame's batch.
    std::lock_guard<std::recursive_mutex> guard(LockObject);
    while (!Actions.empty()) {
        Action action = std::move(Actions.front());
        Actions.pop_front();
        // One failing action must not take the frame, or the actions after it, down with it.
        try {
            action();
        } catch (const std::exception& e) {
            VokLogger::LogError(std::string("An action failed: ") + e.what(), this);
        } catch (...) {
            VokLogger::LogError("An action failed", this);
        }
    }
}

bool Dispatcher::IsMainThread() {
    return std::this_thread::get_id() == mainThread_.load();
}

void Dispatcher::InvokeAsync(Action action) {
    if (!instanceExists_.load()) {
        VokLogger::LogError(kNoDispatcherMessage);
        return;
    }
    if (!action) return;
    if (IsMainThread()) {
        action();
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(LockObject);
    Actions.push_back(std::move(action));
}

void Dispatcher::Invoke(const Action& action) {
    if (!instanceExists_.load()) {
        VokLogger::LogError(kNoDispatcherMessage);
        return;
    }
    auto hasRun = std::make_shared<std::atomic<bool>>(false);
    InvokeAsync([action, hasRun] {
        if (action) action();
        hasRun->store(true);
    });
    // Give up waiting if the dispatcher goes away before its next frame: nothing would run it.
    ++blockedWorkers_;
    while (!hasRun->load() && instanceExists_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    --blockedWorkers_;
}

std::size_t Dispatcher::PendingCount() {
    std::lock_guard<std::recursive_mutex> guard(LockObject);
    return Actions.size();
}

}  // namespace VokCenterTool
