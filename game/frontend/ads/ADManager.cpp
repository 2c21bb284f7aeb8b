/*
 * Sends named calls to the host and polls for its answer to a video request. ShowVideo stores a
 * success and a fail handler, Update collects the messages addressed to this object, and
 * Video_CallBack runs the handler that fits the result. There is room for one pair of handlers, so
 * a new request replaces those of a request still unanswered.
 */
#include "game/frontend/ads/ADManager.h"

#include <utility>

#include "game/frontend/ads/HostCall.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/host/HostBridge.h"

namespace Ringtower {

Host::HostBridge& ADManager::Bridge() const {
    return bridge ? *bridge : Host::HostBridge::Default();
}

void ADManager::Awake() {
    // Release builds keep the game's debug lines out of the device log.
    Engine::Log::SetMinimumLevel(Engine::Log::Level::Info);
    Instance = this;
    StartRoutine(AutoVideo());
}

void ADManager::OnDestroy() {
    // Another instance may have taken over the pointer since; clearing it then would cut off the
    // live one.
    if (Instance == this) Instance = nullptr;
}

Engine::Routine ADManager::AutoVideo() {
    co_await Engine::Seconds{kAutoVideoDelay};
    // Empty handlers are passed, so the answer to this video runs nothing, and a refusal by the
    // host is logged and dropped.
    TryHostCall("AutoVideo", [this] { ShowVideo({}, {}, true); });
}

void ADManager::ShowVideo(Handler successCallBack, Handler failCallBack, bool blackAD) {
    rewardSuccessFunc = std::move(successCallBack);
    rewardFailFunc = std::move(failCallBack);
    Engine::Log::Debug("Video Call");
    try {
        Bridge().Call("loadVideo", {blackAD});
    } catch (...) {
        // No answer will come for a request the host refused.
        rewardSuccessFunc = nullptr;
        rewardFailFunc = nullptr;
        // Passed on so that a caller using TryHostCall gets false and can treat the video as
        // failed.
        throw;
    }
}

void ADManager::ShowBanner(bool blackAD) {
    Engine::Log::Debug("Banner Call");
    Bridge().Call("loadBanner", {blackAD});
}

void ADManager::ShowCustom(bool blackAD) {
    Engine::Log::Debug("Custom Call");
    Bridge().Call("loadNative", {blackAD});
}

void ADManager::showPrivacy() {
    Engine::Log::Debug("Privacy Show");
    Bridge().Call("openPolicy");
}

void ADManager::OpenMoreGame() {
    Engine::Log::Debug("More Game Show");
    Bridge().Call("moreGame");
}

void ADManager::ExitGame() {
    Bridge().Call("exitGame");
}

std::string ADManager::GetCurPlatform() {
    Host::HostValue v = Bridge().Call("curPlatform");
    // An answer that is not text gives an empty name, which makes CheckIsOppo false.
    if (auto* name = std::get_if<std::string>(&v)) return *name;
    return {};
}

bool ADManager::CheckIsOppo() {
    return GetCurPlatform() == "oppo";
}

void ADManager::Video_CallBack(std::string_view result) {
    Handler* pending = nullptr;
    if (result == "1")
        pending = &rewardSuccessFunc;
    else if (result == "0")
        pending = &rewardFailFunc;
    if (!pending || !*pending) return;
    // Cleared before it runs, so a handler that asks for the next video keeps that request's handlers.
    Handler run = std::move(*pending);
    *pending = nullptr;
    run();
}

void ADManager::Update() {
    // Emptied first, so the loop below handles messages taken in this frame and no older ones.
    inbox_.clear();
    // Messages are picked by the game object's name, so the host must address its answer to
    // exactly that name.
    if (Bridge().messages().TakeFor(gameObject().name(), inbox_) == 0) return;
    for (const Host::HostMessage& m : inbox_)
        if (m.method == "Video_CallBack") Video_CallBack(m.argument);
}

}  // namespace Ringtower
