#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/host/HostMessage.h"

namespace Host {
class HostBridge;
}

namespace Ringtower {

// The game's one way to the host activity: makes every call to it by name and receives its one
// message back, `Video_CallBack`, which runs the pending result handler of the last video request.
class ADManager : public Engine::Component {
public:
    using Handler = std::function<void()>;

    static inline ADManager* Instance = nullptr;

    // Scene field: the bridge to the host; null means the process-wide one of a phone host.
    Host::HostBridge* bridge = nullptr;

    Handler rewardSuccessFunc;
    Handler rewardFailFunc;

    static constexpr double kAutoVideoDelay = 5;

    void ShowVideo(Handler successCallBack, Handler failCallBack, bool blackAD);
    void ShowBanner(bool blackAD);
    void ShowCustom(bool blackAD);
    void showPrivacy();
    void OpenMoreGame();
    void ExitGame();
    std::string GetCurPlatform();
    bool CheckIsOppo();

    // The host's answer to a video request: "1" watched, "0" not; anything else is ignored.
    void Video_CallBack(std::string_view result);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine AutoVideo();
    Host::HostBridge& Bridge() const;

    std::vector<Host::HostMessage> inbox_;
};

}  // namespace Ringtower
