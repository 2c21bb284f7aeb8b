/*
 * Exercises a hub that queues push messages per user and hands them out to polls that may wait for
 * them. NotifyObservable fills the queues, Take empties one user's queue or waits, and Stats and
 * Shutdown are checked along the way. Several tests run Take on another thread and measure elapsed
 * time, with wide upper bounds so that a slow machine does not fail them.
 */
#include <atomic>
#include <future>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "apps/dev-server/push/PushHub.h"

namespace DevServer {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// The payload is JSON text inside a JSON message, so it has to be parsed a second time to reach
// the path.
std::string PathOf(const nlohmann::json& message) {
    return nlohmann::json::parse(message.at("velmora.client.push.payload").get<std::string>()).at("observablePath");
}

std::vector<std::string> Paths(const std::vector<nlohmann::json>& messages) {
    std::vector<std::string> paths;
    for (const auto& message : messages) paths.push_back(PathOf(message));
    return paths;
}

TEST(PushHub, MessagesHaveThePushServiceShapeAndGoOnlyToTheirUsers) {
    PushHub hub({});
    hub.NotifyObservable({1, 2, 0, 2}, "chats/chatThread/77");
    const auto first = hub.Take(1, milliseconds(0));
    ASSERT_EQ(first.size(), 1u);
    // The payload is compared as text, so the order of its keys and the absence of spaces count
    // too.
    EXPECT_EQ(first[0], (nlohmann::json{{"velmora.type", "velmora.client.push"},
                                        {"velmora.client.push.type", "NOTIFY_OBSERVABLE"},
                                        {"velmora.client.push.payload",
                                         R"({"observablePath":"chats/chatThread/77","type":"NOTIFY_OBSERVABLE"})"}}));
    EXPECT_EQ(hub.Take(2, milliseconds(0)).size(), 1u) << "a user named twice gets one message";
    EXPECT_TRUE(hub.Take(1, milliseconds(0)).empty()) << "handed out means gone";
    EXPECT_TRUE(hub.Take(3, milliseconds(0)).empty());
}

TEST(PushHub, EqualWaitingMessagesCoalesceAndTheQueueDropsItsOldest) {
    PushHub hub({.QueueLimit = 3});
    // With a limit of 3, the second "a" merges into the waiting one, which keeps its place at the
    // front: a, b, c. Then "d" pushes out the oldest, "a", and leaves b, c, d. Had the repeat
    // moved "a" to the back, "b" would have been dropped instead.
    for (const char* path : {"a", "b", "a", "c", "d"}) hub.NotifyObservable({5}, path);
    EXPECT_EQ(Paths(hub.Take(5, milliseconds(0))), (std::vector<std::string>{"b", "c", "d"}));
    const auto stats = hub.Stats();
    EXPECT_EQ(stats["coalesced"], 1);
    EXPECT_EQ(stats["dropped"], 1);
    EXPECT_EQ(stats["delivered"], 3);
    hub.NotifyObservable({5}, "a");
    EXPECT_EQ(hub.Take(5, milliseconds(0)).size(), 1u) << "a message handed out may come again";
}

TEST(PushHub, AWaitingPollWakesOnAPushAndOnShutdown) {
    PushHub hub({});
    auto poll = std::async(std::launch::async, [&] { return hub.Take(9, milliseconds(20000)); });
    // Gives the poll time to start waiting. Without the pause the message could already be queued
    // when Take begins, and the wake-up would go untested.
    std::this_thread::sleep_for(milliseconds(100));
    const auto pushed = Clock::now();
    // A push to another user must not end this poll with an empty answer.
    hub.NotifyObservable({8}, "someone else");
    hub.NotifyObservable({9}, "friends/friendList");
    EXPECT_EQ(Paths(poll.get()), std::vector<std::string>{"friends/friendList"});
    EXPECT_LT(Clock::now() - pushed, milliseconds(5000));

    auto stopped = std::async(std::launch::async, [&] { return hub.Take(9, milliseconds(20000)); });
    std::this_thread::sleep_for(milliseconds(100));
    const auto shut = Clock::now();
    hub.Shutdown();
    EXPECT_TRUE(stopped.get().empty());
    EXPECT_LT(Clock::now() - shut, milliseconds(5000));
    const auto after = Clock::now();
    EXPECT_TRUE(hub.Take(9, milliseconds(20000)).empty());
    EXPECT_LT(Clock::now() - after, milliseconds(1000)) << "after shutdown no poll waits";
}

TEST(PushHub, WaitsAreCappedInLengthAndInNumber) {
    // One waiting place and a short cap let both limits show within a second.
    PushHub hub({.MaxWaitingPolls = 1, .MaxWait = milliseconds(300)});
    const auto begun = Clock::now();
    // Asks for 60 seconds but is cut to the 300 ms cap.
    EXPECT_TRUE(hub.Take(1, milliseconds(60000)).empty());
    const auto waited = Clock::now() - begun;
    EXPECT_GE(waited, milliseconds(300));
    EXPECT_LT(waited, milliseconds(5000));

    auto held = std::async(std::launch::async, [&] { return hub.Take(1, milliseconds(300)); });
    // The first poll must hold the single waiting place before the second one arrives.
    std::this_thread::sleep_for(milliseconds(100));
    const auto second = Clock::now();
    EXPECT_TRUE(hub.Take(2, milliseconds(300)).empty());
    EXPECT_LT(Clock::now() - second, milliseconds(200)) << "past the limit a poll is answered at once";
    held.get();
    // Counts the poll of user 2 alone: the earlier one ran into the length cap, and the one with a
    // negative wait comes after this check.
    EXPECT_EQ(hub.Stats()["pollsAnsweredAtOnce"], 1);
    EXPECT_TRUE(hub.Take(3, milliseconds(-5)).empty()) << "a negative wait is no wait";
}

// Many writers and pollers at once: every message arrives exactly once, at its own user.
TEST(PushHub, ConcurrentPushesAndPollsLoseAndDoubleNothing) {
    constexpr int Users = 4, Writers = 4, PerWriter = 300;
    // The queue limit lies far above the 1200 messages and each path is unique, so neither
    // dropping nor merging can change the total. There is a waiting place for each poller.
    PushHub hub({.QueueLimit = 100000, .MaxWaitingPolls = Users, .MaxWait = milliseconds(50)});
    std::atomic<bool> writing{true};
    std::vector<std::future<std::multiset<std::string>>> pollers;
    for (int user = 1; user <= Users; ++user) {
        pollers.push_back(std::async(std::launch::async, [&, user] {
            std::multiset<std::string> seen;
            while (true) {
                // Read before Take, not after: once the flag is false the writers have finished,
                // so the Take that follows collects whatever is left. Checked afterwards, a
                // message pushed between the two steps could be missed.
                const bool last = !writing.load();
                for (const auto& path : Paths(hub.Take(user, milliseconds(20)))) {
                    EXPECT_EQ(path.rfind("u" + std::to_string(user) + "/", 0), 0u) << path;
                    seen.insert(path);
                }
                if (last) return seen;
            }
        }));
    }
    std::vector<std::thread> writers;
    for (int w = 0; w < Writers; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 0; i < PerWriter; ++i) {
                const int user = 1 + (i % Users);
                hub.NotifyObservable({user},
                                     "u" + std::to_string(user) + "/" + std::to_string(w) + "/" + std::to_string(i));
            }
        });
    }
    for (auto& writer : writers) writer.join();
    // Cleared after the joins, because pollers treat it as proof that no more messages will come.
    writing = false;
    std::size_t total = 0;
    for (auto& poller : pollers) {
        const auto seen = poller.get();
        // A multiset keeps repeats and a set does not, so equal sizes mean no path arrived twice.
        EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), seen.size()) << "nothing twice";
        total += seen.size();
    }
    EXPECT_EQ(total, static_cast<std::size_t>(Writers * PerWriter));
}

}  // namespace
}  // namespace DevServer
