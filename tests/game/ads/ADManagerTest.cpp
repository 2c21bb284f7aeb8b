// The host bridge component in the real scene: calls to the host, the answers back, the handlers.
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/levels/LevelManager.h"
#include "game/core/lives/Lives.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/frontend/ads/ADManager.h"
#include "game/frontend/ads/AdManagerFacade.h"
#include "game/frontend/ads/InterstitialVideos.h"
#include "game/frontend/analytics/AnalyticsManager.h"
#include "game/frontend/continue/Btn_ExtraLife.h"
#include "game/frontend/save/SaveLoad.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/services/MemoryAnalyticsSink.h"
#include "platform/engine/time/WallClock.h"
#include "platform/engine/ui/Text.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostBridge.h"
#include "platform/host/ScopedHostActivity.h"
#include "platform/store/PreferenceStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/GameSceneFixture.h"

using namespace Ringtower;

namespace {

// Requests leave through ADManager::ShowVideo and reach the activity behind the scene's bridge;
// the answer returns either by a direct call to Video_CallBack or as a bridge message that a later
// Step hands over. The two counters record which handler ran and how often. Launch replaces the
// whole scene, so a test that needs a certain video result calls it before it touches the ads
// object. PhoneHostTest at the end builds its own scene on the process-wide bridge and therefore
// has to empty that bridge's queue when it is done.
class ADManagerTest : public RingtowerTest::GameSceneFixture {
protected:
    // Without the reset, the assignment at the end would build the new scene while the old one was
    // still alive, and both use the same data folder and the same static entries such as
    // ADManager::Instance. The result is "ok", "fail" or "none"; the delay counts in seconds from
    // the request.
    void Launch(const std::string& result, double delay) {
        game.reset();
        Ringtower::GameSceneOptions options;
        options.contentDir = RINGTOWER_TEST_CONTENT_DIR;
        options.dataDir = data.path();
        options.videoResult = result;
        options.videoDelaySeconds = delay;
        game = std::make_unique<Ringtower::GameScene>(options);
    }
    ADManager& ads() { return *ADManager::Instance; }
    Host::DesktopHostActivity& host() { return scene().FindSingle<Host::DesktopHost>().activity(); }
    Host::HostBridge& bridge() { return scene().FindSingle<Host::DesktopHost>().bridge(); }
    void Answer(const char* result) { bridge().SendMessage("ADManager", "Video_CallBack", result); }

    // These belong to the fixture and not to the scene, so they keep their values when a test
    // calls Launch a second time.
    int success = 0, fail = 0;
    ADManager::Handler OnSuccess() {
        return [this] { ++success; };
    }
    ADManager::Handler OnFail() {
        return [this] { ++fail; };
    }
};

TEST_F(ADManagerTest, CallbackRunsOnlyThePendingHandlerOfItsKindOnce) {
    // With "none" the host stays silent, so each count below comes from a direct Video_CallBack.
    Launch("none", 0);
    Step();
    ads().Video_CallBack("1");  // nothing pending: nothing happens
    ads().Video_CallBack("0");

    ads().ShowVideo(OnSuccess(), OnFail(), false);
    ads().Video_CallBack("1");
    // The first "1" took the success handler away, so this repeat finds nothing to run and the
    // count stays at 1.
    ads().Video_CallBack("1");
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 0);
    ads().Video_CallBack("0");  // the failure handler stayed pending
    EXPECT_EQ(fail, 1);

    ads().ShowVideo(OnSuccess(), OnFail(), false);
    // The answer is compared as exact text: a trailing space or a leading zero already makes it
    // unknown. An unknown answer leaves both handlers pending, which the "0" and "1" after it
    // prove.
    for (const char* other : {"", "2", "1 ", "true", "01"}) ads().Video_CallBack(other);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 1);
    ads().Video_CallBack("0");
    ads().Video_CallBack("1");  // "0" then "1": the reward still arrives
    EXPECT_EQ(fail, 2);
    EXPECT_EQ(success, 2);
}

TEST_F(ADManagerTest, ANewRequestReplacesThePendingHandlersEvenWithNone) {
    Launch("none", 0);
    Step();
    ads().ShowVideo(OnSuccess(), OnFail(), false);
    // The empty pair overwrites the waiting one, so a late answer to the first request finds no
    // handler either. Both requests still go to the host, hence two calls.
    ads().ShowVideo({}, {}, true);  // the pause menu's request
    ads().Video_CallBack("1");
    ads().Video_CallBack("0");
    EXPECT_EQ(success + fail, 0);
    EXPECT_EQ(host().CallCount("loadVideo"), 2);
}

TEST_F(ADManagerTest, TheHostsAnswerArrivesOnALaterFrameThroughTheBridge) {
    Launch("ok", 0.5);
    Step();
    ads().ShowVideo(OnSuccess(), OnFail(), false);
    scene().clock().SetTimeScale(0);  // paused game: the host's clock still runs
    StepSeconds(0.0);
    // The first 25 steps must end before the half second and all 35 must pass it. At sixty frames
    // a second, for example, that is about 0.42 s and 0.58 s.
    for (int i = 0; i < 25; ++i) Step();
    EXPECT_EQ(success, 0);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 0);
}

TEST_F(ADManagerTest, FailedVideoRunsTheFailureHandlerAndNoneNeverAnswers) {
    Launch("fail", 0);
    Step();
    ads().ShowVideo(OnSuccess(), OnFail(), false);
    EXPECT_EQ(fail, 0);  // not inside the call: on the main thread's next frame
    Step();
    EXPECT_EQ(fail, 1);

    Launch("none", 0);
    Step();
    ads().ShowVideo(OnSuccess(), OnFail(), false);
    StepSeconds(30);
    // The 1 is the failure counted before the second Launch; thirty silent seconds have added
    // nothing.
    EXPECT_EQ(success + fail, 1);
}

TEST_F(ADManagerTest, AutomaticVideoFiveSecondsAfterCreation) {
    Launch("ok", 0);
    StepSeconds(4.9);
    EXPECT_EQ(host().CallCount("loadVideo"), 0);
    // 4.9 s and 0.2 s make 5.1 s, so the two checks enclose the five-second mark from both sides.
    StepSeconds(0.2);
    // This has to stop the test on failure, because front() on an empty list of calls is
    // undefined.
    ASSERT_EQ(host().CallCount("loadVideo"), 1);
    EXPECT_EQ(std::get<bool>(host().calls().front().arguments.at(0)), true);
}

TEST_F(ADManagerTest, CheckIsOppoWantsExactlyOppo) {
    struct Case {
        const char* platform;
        bool oppo;
    };
    for (Case c : {Case{"oppo", true}, Case{"OPPO", false}, Case{"Oppo", false}, Case{"oppo ", false},
                   Case{" oppo", false}, Case{"", false}, Case{"desktop", false}}) {
        // The platform name is given to the activity when it is made, so each case gets an
        // activity and a bridge of its own.
        Host::HostBridge own;
        Host::DesktopHostOptions options;
        options.platformName = c.platform;
        own.SetCurrentActivity(std::make_shared<Host::DesktopHostActivity>(own, options));
        ads().bridge = &own;
        EXPECT_EQ(ads().GetCurPlatform(), c.platform);
        EXPECT_EQ(ads().CheckIsOppo(), c.oppo) << '"' << c.platform << '"';
        // ADManager holds only a pointer, and the case's bridge dies at the end of this pass. The
        // scene's bridge has to be back before then.
        ads().bridge = &bridge();
    }
    EXPECT_EQ(ads().GetCurPlatform(), "desktop");
}

TEST_F(ADManagerTest, EveryCallIsLoggedByTheStandInAndNoDebugLineIsWritten) {
    Step();
    std::vector<std::string> lines;
    {
        TestSupport::LogCapture log;
        ads().ShowBanner(false);
        ads().ShowCustom(true);
        ads().showPrivacy();
        ads().OpenMoreGame();
        ads().ExitGame();
        // The lines are copied out while the capture is still in scope, so they can be checked
        // after it has ended.
        lines = log.Lines();
    }
    for (const std::string& line : lines) EXPECT_EQ(line.find("Call"), std::string::npos) << line;

    std::ifstream in(data.path() / "host.log");
    std::stringstream text;
    text << in.rdbuf();
    for (const char* call : {"loadBanner(false)", "loadNative(true)", "openPolicy()", "moreGame()", "exitGame()"})
        EXPECT_NE(text.str().find(call), std::string::npos) << call;
    // On the desktop exitGame only sets this flag; the process and the test carry on.
    EXPECT_TRUE(host().exitRequested());
}

TEST_F(ADManagerTest, ExtraLifeVideoAwardsTheLifeOnlyWhenWatched) {
    // The sink is handed over as a plain pointer to this local object, which is why it is taken
    // out again at the end of the test.
    Engine::MemoryAnalyticsSink events;
    Launch("fail", 0);
    Step(3);
    Core::AnalyticsManager->sink = &events;
    Btn_ExtraLife& button = *Core::AdManager->extraLifePopup;
    const auto before = Core::Lives->ExtraLifeEndTime;

    Core::AdManager->ShowExtraLifeVideo();
    // The refused answer arrives in this frame. Afterwards no life, no event and no save entry may
    // exist, and the button has to take clicks again.
    Step();
    EXPECT_EQ(Core::Lives->ExtraLifeEndTime, before);
    EXPECT_TRUE(events.events().empty());
    EXPECT_FALSE(Core::SaveLoad->store->HasKey("Lives_v2"));
    EXPECT_FALSE(button.ignoreClicks);

    // Same flow, watched this time: the handlers are the same ones, made once.
    ads().Video_CallBack("1");  // the failure took its handler; the success one is still there
    ASSERT_EQ(events.events().size(), 1u);
    EXPECT_EQ(events.events()[0].name, "lifeGained");
    // Now() is read after the award, so the exact sum would lie slightly beyond the stored end
    // time. Taking off five seconds allows for the time between the two.
    EXPECT_GT(
        Core::Lives->ExtraLifeEndTime,
        Engine::WallClock::Now() + std::chrono::minutes(Core::Lives->minutesForExtraLife) - std::chrono::seconds(5));
    EXPECT_TRUE(Core::SaveLoad->store->HasKey("Lives_v2"));
    ASSERT_NE(button.watchText, nullptr);
    EXPECT_EQ(button.watchText->text(), "获取额外生命!");
    // The scene lives on in the fixture after the local sink is gone, so the pointer must not stay
    // behind.
    Core::AnalyticsManager->sink = nullptr;
}

TEST_F(ADManagerTest, InterstitialIsDueFromTheSetLevel) {
    InterstitialVideos& rule = *Core::InterstitialVideos;
    EXPECT_EQ(rule.levelToStartShowing, 2);
    EXPECT_TRUE(Core::AdManager->IsInterstitialLoaded());
    EXPECT_TRUE(Core::AdManager->IsRewardedVideoLoaded());
    rule.TestInterstitial();  // level 0, and showing does nothing on this host: no call to it
    Levels::Manager->SetLevel(5);
    rule.TestInterstitial();
    // No time has been stepped here, so the automatic video is not due and cannot add a call of
    // its own.
    EXPECT_EQ(host().calls().size(), 0u);
}

// A host written for a phone installs its activity in the process-wide bridge; the game then
// calls it, and its answers reach the game, without the desktop stand-in.
class PhoneHostTest : public ::testing::Test {
protected:
    // Keeps the method names in order and drops the arguments. Only curPlatform returns a value;
    // loadVideo is merely recorded, so its answer has to be sent by the test.
    struct PhoneActivity : Host::IHostActivity {
        std::vector<std::string> calls;
        Host::HostValue Call(std::string_view method, std::span<const Host::HostValue>) override {
            calls.emplace_back(method);
            if (method == "curPlatform") return std::string("oppo");
            return {};
        }
    };
    // The default bridge outlives the test, and a message left in it could reach the next scene
    // that uses it.
    void TearDown() override { Host::HostBridge::Default().messages().Clear(); }
    RingtowerTest::TempDir data;
};

TEST_F(PhoneHostTest, ReplacesTheStandInWithoutAnyChangeToTheGame) {
    auto phone = std::make_shared<PhoneActivity>();
    // The activity has to be installed before the scene is built, since the scene then goes
    // without a DesktopHost. Being declared earlier, it is also removed only after the game is
    // destroyed.
    Host::ScopedHostActivity installed(Host::HostBridge::Default(), phone);
    Ringtower::GameSceneOptions options;
    options.contentDir = RINGTOWER_TEST_CONTENT_DIR;
    options.dataDir = data.path();
    auto game = std::make_unique<Ringtower::GameScene>(options);
    EXPECT_TRUE(game->scene().FindAll<Host::DesktopHost>().empty());

    int rewarded = 0;
    ADManager::Instance->ShowVideo([&] { ++rewarded; }, {}, false);
    EXPECT_TRUE(ADManager::Instance->CheckIsOppo());
    // The phone answers from its own thread; the game takes it in its next frame.
    std::thread([] { Host::HostBridge::Default().SendMessage("ADManager", "Video_CallBack", "1"); }).join();
    // The sending thread has already finished, yet nothing has run: the message waits in the queue
    // until the game's own thread takes it in Step.
    EXPECT_EQ(rewarded, 0);
    game->Step();
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(phone->calls, (std::vector<std::string>{"loadVideo", "curPlatform"}));
}

}  // namespace
