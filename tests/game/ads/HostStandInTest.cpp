// The bridge to the host activity and the desktop stand-in, on their own.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/DesktopHostActivity.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostCallError.h"

using namespace Host;

namespace {

// The bridge, its message queue and the desktop activity are exercised here without a game. A call
// goes in through HostBridge::Call, and what the activity posts back waits in the bridge's queue
// until it is taken by target name. This helper removes one target's messages and returns them as
// text such as "Video_CallBack:1", so a second call shows only what has arrived since the first.
// Delayed answers move on only through Advance, which lets a test stop just short of the moment an
// answer is due.
std::vector<std::string> Answers(HostBridge& bridge, const std::string& target = "ADManager") {
    std::vector<HostMessage> taken;
    bridge.messages().TakeFor(target, taken);
    std::vector<std::string> out;
    for (auto& m : taken) out.push_back(m.method + ":" + m.argument);
    return out;
}

TEST(DesktopHostActivityTest, AnswersEveryVideoRequestAsConfigured) {
    struct Case {
        const char* result;
        double delay;
        // The first list is expected directly after the call, the second once 1.5 s have been
        // advanced.
        std::vector<std::string> atOnce, afterDelay;
    };
    const Case cases[] = {
        {"ok", 0, {"Video_CallBack:1"}, {}},   {"fail", 0, {"Video_CallBack:0"}, {}},   {"none", 0, {}, {}},
        {"ok", 1.5, {}, {"Video_CallBack:1"}}, {"fail", 1.5, {}, {"Video_CallBack:0"}}, {"none", 1.5, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.result) + " after " + std::to_string(c.delay));
        HostBridge bridge;
        DesktopHostOptions options;
        options.videoResult = c.result;
        options.videoDelaySeconds = c.delay;
        auto host = std::make_shared<DesktopHostActivity>(bridge, options);
        bridge.SetCurrentActivity(host);

        bridge.Call("loadVideo", {false});
        EXPECT_EQ(Answers(bridge), c.atOnce);
        // At 1.4 s a delay of 1.5 s has not run out. In the cases without delay the answer was
        // already taken above, so the queue is empty there as well.
        host->Advance(1.4);
        EXPECT_TRUE(Answers(bridge).empty());
        // 1.4 and 0.1 make 1.5: the answer is due when its delay is reached, not only when it is
        // exceeded.
        host->Advance(0.1);
        EXPECT_EQ(Answers(bridge), c.afterDelay);
        // A request is answered once; a long wait afterwards brings no repeat.
        host->Advance(100);
        EXPECT_TRUE(Answers(bridge).empty());
    }
}

TEST(DesktopHostActivityTest, DelayedAnswersLeaveInTheOrderAskedAndGoToTheConfiguredObject) {
    HostBridge bridge;
    DesktopHostOptions options;
    options.videoDelaySeconds = 1;
    // The name under which answers are posted. It replaces "ADManager", which then receives
    // nothing.
    options.callbackObject = "Bridge";
    auto host = std::make_shared<DesktopHostActivity>(bridge, options);
    bridge.SetCurrentActivity(host);
    bridge.Call("loadVideo", {true});
    host->Advance(0.5);
    bridge.Call("loadVideo", {false});
    // The first request was made at 0 and is due at 1.0, the second was made at 0.5 and is due at
    // 1.5. The clock now stands at 1.0, so one answer has left and one is pending.
    host->Advance(0.5);
    EXPECT_EQ(Answers(bridge, "Bridge"), std::vector<std::string>{"Video_CallBack:1"});
    EXPECT_EQ(host->pendingAnswers(), 1u);
    host->Advance(0.5);
    EXPECT_EQ(Answers(bridge, "Bridge"), std::vector<std::string>{"Video_CallBack:1"});
    EXPECT_TRUE(Answers(bridge, "ADManager").empty());
}

TEST(DesktopHostActivityTest, OffersEachMethodByNameAndLogsEveryCall) {
    HostBridge bridge;
    DesktopHostOptions options;
    options.platformName = "oppo";
    auto host = std::make_shared<DesktopHostActivity>(bridge, options);
    std::vector<std::string> log;
    // The sink is given a view of the line, so the text is copied into the list to keep it beyond
    // the call.
    host->SetLogSink([&](std::string_view line) { log.emplace_back(line); });
    bridge.SetCurrentActivity(host);

    bridge.Call("loadBanner", {false});
    bridge.Call("loadNative", {true});
    bridge.Call("openPolicy");
    bridge.Call("moreGame");
    HostValue platform = bridge.Call("curPlatform");
    // Checked just before exitGame, so the flag can have been set by that call alone.
    EXPECT_FALSE(host->exitRequested());
    bridge.Call("exitGame");
    EXPECT_TRUE(host->exitRequested());
    ASSERT_TRUE(std::holds_alternative<std::string>(platform));
    EXPECT_EQ(std::get<std::string>(platform), "oppo");

    // A line holds the time in seconds with three decimals, the arguments in brackets and, for a
    // call that returns something, the result after an arrow. The time stays at zero because this
    // test never calls Advance.
    const std::vector<std::string> expected{"[0.000] loadBanner(false)",     "[0.000] loadNative(true)",
                                            "[0.000] openPolicy()",          "[0.000] moreGame()",
                                            "[0.000] curPlatform() -> oppo", "[0.000] exitGame()"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(host->calls().size(), 6u);
    EXPECT_EQ(host->CallCount("loadNative"), 1);
    ASSERT_EQ(host->calls()[1].arguments.size(), 1u);
    EXPECT_EQ(std::get<bool>(host->calls()[1].arguments[0]), true);
}

TEST(DesktopHostActivityTest, FailedCallsReachTheCallerAndReleaseTheActivity) {
    HostBridge bridge;
    EXPECT_THROW(bridge.Call("loadVideo", {true}), HostCallError);  // no activity yet

    auto host = std::make_shared<DesktopHostActivity>(bridge);
    std::vector<std::string> log;
    host->SetLogSink([&](std::string_view line) { log.emplace_back(line); });
    bridge.SetCurrentActivity(host);
    // Four ways to fail follow: an unknown method, a missing argument, an argument of the wrong
    // type (text instead of a bool) and an argument too many.
    EXPECT_THROW(bridge.Call("showRewardedAd", {true}), HostCallError);
    EXPECT_THROW(bridge.Call("loadVideo"), HostCallError);
    EXPECT_THROW(bridge.Call("loadVideo", {std::string("true")}), HostCallError);
    EXPECT_THROW(bridge.Call("curPlatform", {true}), HostCallError);
    EXPECT_EQ(host.use_count(), 2);  // ours and the bridge's: no reference left behind by a call
    // The refused loadVideo calls must not have queued an answer, or a video that never started
    // would be reported later.
    EXPECT_EQ(host->pendingAnswers(), 0u);
    EXPECT_TRUE(Answers(bridge).empty());
    // Five calls have thrown but only four are logged, because the first was made before there was
    // an activity to log it.
    ASSERT_EQ(log.size(), 4u);  // a failed call is logged too
    EXPECT_NE(log[0].find("showRewardedAd(true) failed"), std::string::npos);
}

TEST(DesktopHostActivityTest, APersonMayAnswerInsteadOfTheFixedResult) {
    HostBridge bridge;
    DesktopHostOptions options;
    // The fixed result would never answer, so an answer seen below can only come from the prompt.
    options.videoResult = "none";
    auto host = std::make_shared<DesktopHostActivity>(bridge, options);
    std::function<void(bool)> pendingAnswer;
    host->SetVideoPrompt([&](std::function<void(bool)> answer) { pendingAnswer = std::move(answer); });
    bridge.SetCurrentActivity(host);
    bridge.Call("loadVideo", {false});
    EXPECT_TRUE(Answers(bridge).empty());
    // Calling an empty std::function throws, so the test stops here if the prompt was not used.
    ASSERT_TRUE(pendingAnswer);
    // The answer function may be called after loadVideo has returned; false is posted as "0".
    pendingAnswer(false);
    EXPECT_EQ(Answers(bridge), std::vector<std::string>{"Video_CallBack:0"});
}

TEST(HostMessageQueueTest, TakesOnlyTheTargetsMessagesInOrder) {
    HostMessageQueue queue;
    queue.Post({"A", "m", "1"});
    queue.Post({"B", "m", "2"});
    queue.Post({"A", "m", "3"});
    std::vector<HostMessage> out;
    EXPECT_EQ(queue.TakeFor("A", out), 2u);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].argument, "1");
    EXPECT_EQ(out[1].argument, "3");
    // The message for "B" stays in the queue, although it stood between the two that were taken.
    EXPECT_EQ(queue.size(), 1u);
}

}  // namespace
