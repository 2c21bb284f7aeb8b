// A phone host that reports every call as failed (Host::HostCallError, as a host is told to when it
// has no advertisement to show): each caller takes it as a failed video or banner and play goes on.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/registry/Sequences.h"
#include "game/core/sequences/BadHitSequence.h"
#include "game/core/tower/Cylinder.h"
#include "game/core/tower/CylinderManager.h"
#include "game/frontend/ads/ADManager.h"
#include "game/frontend/continue/Btn_ExtraLife.h"
#include "game/frontend/continue/TryAgainPopup.h"
#include "game/frontend/screens/Btn_Pause.h"
#include "platform/engine/log/Log.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostCallError.h"
#include "tests/support/game/FrontEndFixture.h"

namespace RingtowerTest {
namespace {

using namespace Ringtower;

// The game runs here against a host that notes the name of each call and then throws. The fixture
// first starts a returning player and then points ADManager at a bridge of its own that carries
// this host, so advertisement calls end in a HostCallError. The tests count the attempts in the
// recorded names and then go on playing or clicking to see that screens and buttons still respond.
// Log lines from warning level upwards are gathered from before the launch until TearDown.
class RefusingHost : public Host::IHostActivity {
public:
    Host::HostValue Call(std::string_view method, std::span<const Host::HostValue>) override {
        // The name is stored before the throw, so refused calls are counted too.
        calls.emplace_back(method);
        throw Host::HostCallError("\"" + std::string(method) + "\" failed: no fill");
    }
    std::vector<std::string> calls;
};

class HostFailureTest : public FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        oldSink_ = Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view line) {
            if (level >= Engine::Log::Level::Warning) warnings.emplace_back(line);
        });
        // Past the extra-life end that the load sets to "now", also on a clock that counts
        // milliseconds, so the extra-life button is shown.
        PinClock();
        LaunchReturningPlayer("none");
        AdvanceClock(std::chrono::seconds(1));
        Step();
        bridge.SetCurrentActivity(host);
        ADManager::Instance->bridge = &bridge;
    }
    void TearDown() override {
        Engine::Log::SetSink(oldSink_);
        FrontEndFixture::TearDown();
    }
    int Count(const std::string& method) const {
        return static_cast<int>(std::count(host->calls.begin(), host->calls.end(), method));
    }

    Host::HostBridge bridge;
    // Shared with the bridge, so the test can read the calls while the bridge uses the same
    // object.
    std::shared_ptr<RefusingHost> host = std::make_shared<RefusingHost>();
    std::vector<std::string> warnings;

private:
    Engine::Log::Sink oldSink_;
};

TEST_F(HostFailureTest, TheAutomaticVideoFailsAndTheGameGoesOn) {
    // Six seconds take the game past the automatic video, which falls due after five.
    StepSeconds(6);
    EXPECT_EQ(Count("loadVideo"), 1);
    ASSERT_FALSE(warnings.empty());
    // The warning names the caller first and then carries the text of the exception unchanged, so
    // the refused method can be read from the log.
    EXPECT_NE(warnings.back().find("AutoVideo: the host call failed: \"loadVideo\" failed: no fill"), std::string::npos)
        << warnings.back();
    EXPECT_TRUE(PlayUntilFiring());
}

TEST_F(HostFailureTest, PlayPauseAndTheContinueOfferWorkWithARefusingHost) {
    ASSERT_TRUE(PlayUntilFiring());  // the banner and the native advertisement fail
    EXPECT_EQ(Count("loadBanner"), 1);
    EXPECT_EQ(Count("loadNative"), 1);

    ASSERT_TRUE(Click(&Single<Btn_Pause>().gameObject()));
    EXPECT_TRUE(Shown(Named("PauseMenu")));
    EXPECT_EQ(Count("loadVideo"), 1);
    PressBack();  // leaves the pause menu
    Step(2);

    TryAgainPopup& offer = Single<TryAgainPopup>();
    // Starting the bad-hit sequence by hand on a section of the current cylinder leads to the
    // continue offer without having to play until a shot goes wrong.
    Sequences::BadHit->Activate(Core::CylinderManager->CurrentCylinder->cylinderSections.at(0));
    ASSERT_TRUE(StepUntil([&] { return Shown(&offer.gameObject()); }));
    Step();
    ASSERT_TRUE(Click(offer.continueObj));
    // The refused request is a failed video: the button is back at once and no handler waits.
    EXPECT_EQ(TextOf(offer.continueText), "继续");
    EXPECT_FALSE(offer.ignoreClicks);
    // A handler left over here could be run by the answer to some later video, so both have to be
    // empty after the refusal.
    EXPECT_FALSE(ADManager::Instance->rewardSuccessFunc);
    EXPECT_FALSE(ADManager::Instance->rewardFailFunc);
    // The refusal does not close the offer: the player can still take the way back, which the next
    // click does.
    EXPECT_TRUE(Shown(&offer.gameObject()));
    ASSERT_TRUE(Click(offer.backObj));
    Step(2);
    EXPECT_TRUE(Core::ScreenManager->IsShowingFrontEnd());
}

TEST_F(HostFailureTest, TheExtraLifeButtonIsBackAfterARefusedVideo) {
    Btn_ExtraLife& button = Single<Btn_ExtraLife>();
    ASSERT_TRUE(Click(&button.gameObject()));
    Step();
    // The click did reach the host once, so the restored text and the accepted clicks below are
    // the result of a refusal and not of a click that was ignored.
    EXPECT_EQ(Count("loadVideo"), 1);
    EXPECT_EQ(TextOf(button.watchText), "获取额外生命!");
    EXPECT_FALSE(button.ignoreClicks);
}

}  // namespace
}  // namespace RingtowerTest
