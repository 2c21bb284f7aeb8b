#pragma once
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/engine/core/Component.h"

namespace VokCenterTool {

// Runs work handed in from other threads on the main thread, once per frame. One live
// dispatcher at a time; it lives on the centre's root object.
class Dispatcher : public Engine::Component {
public:
    using Action = std::function<void()>;
    static constexpr const char* kNoDispatcherMessage =
        "No Dispatcher exists in the scene. Actions will not be invoked!";

    ~Dispatcher() override;

    static bool IsMainThread();
    // On the main thread the action runs at once; from any other thread it runs in the main
    // thread's next dispatcher frame. Without a live dispatcher it is dropped (and logged).
    static void InvokeAsync(Action action);
    // Like InvokeAsync, but a worker thread waits (polling every 5 ms) until the action has run.
    static void Invoke(const Action& action);

    static Dispatcher* Instance() { return instance_; }
    static bool InstanceExists() { return instanceExists_.load(); }
    // Actions waiting for the main thread.
    static std::size_t PendingCount();
    // Worker threads blocked in Invoke until the main thread's next dispatcher frame.
    static std::size_t BlockedWorkers() { return blockedWorkers_.load(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Release();

    bool duplicate_ = false;  // a second dispatcher stays inert

    static Dispatcher* instance_;  // main thread only
    static std::atomic<bool> instanceExists_;
    static std::atomic<std::thread::id> mainThread_;
    static std::atomic<std::size_t> blockedWorkers_;
    static std::recursive_mutex LockObject;  // re-entrant, like the platform lock it stands for
    static std::deque<Action> Actions;
};

}  // namespace VokCenterTool
