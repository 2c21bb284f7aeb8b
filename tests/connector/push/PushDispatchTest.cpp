// Paths, push messages and their dispatch: from the push service's data entries to the
// observable handlers watching a path.
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "connector/push/ClientPushHandler.h"
#include "connector/push/FirebaseClientPushReceiver.h"
#include "connector/push/NotifyObservableMessage.h"
#include "connector/push/ObservableHandler.h"
#include "connector/push/ObservablePath.h"
#include "connector/queue/ManualClock.h"
#include "tests/connector/support/CapturedLog.h"

namespace {
using namespace VelmoraConnector;

// Builds the three data entries of a push for one path. The path is pasted into the JSON text
// without escaping, so it must hold no quote or backslash. The message type stands both in its own
// entry and inside the payload.
std::map<std::string, std::string> NotifyPush(const std::string& path) {
    return {{"velmora.type", "velmora.client.push"},
            {"velmora.client.push.type", "NOTIFY_OBSERVABLE"},
            {"velmora.client.push.payload", R"({"type":"NOTIFY_OBSERVABLE","observablePath":")" + path + "\"}"}};
}

// BeginsWith goes element by element, so a path matches when its leading elements have the same
// text as those of the prefix. Equality also needs the same number of elements.
TEST(ObservablePath, ComparesElementsThroughTheirText) {
    struct Case {
        ObservablePath path;
        ObservablePath prefix;
        bool begins;
    };
    // The number 1.5 and the text "1.5" count as the same element, which is what lets a path
    // parsed from a push match one built from numbers. The empty prefix matches a path that has
    // elements.
    const std::vector<Case> cases = {
        {ChatThreadObservablePath(77), ChatThreadObservablePath(), true},
        {ChatThreadObservablePath(77), ChatThreadObservablePath(77), true},
        {ObservablePath::Parse("chats/chatThread/77"), ChatThreadObservablePath(77), true},  // "77" is 77
        {ChatThreadObservablePath(77), ChatThreadObservablePath(78), false},
        {ChatThreadObservablePath(77), FriendListObservablePath(), false},
        {ChatThreadObservablePath(), ChatThreadObservablePath(77), false},  // shorter than the prefix
        {FriendOnlineStatusObservablePath(5), FriendOnlineStatusObservablePath(), true},
        {ObservablePath{"chats", 1.5}, ObservablePath{"chats", "1.5"}, true},
        {ObservablePath{"chats"}, ObservablePath{}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.path.BeginsWith(c.prefix), c.begins) << c.path.ToString() << " / " << c.prefix.ToString();
    }
    EXPECT_EQ(ChatThreadObservablePath(77).ToString(), "chats/chatThread/77");
    EXPECT_EQ(FriendListObservablePath().ToString(), "friends/friendList");
    EXPECT_EQ(FriendOnlineStatusObservablePath(9).ToString(), "friends/onlineStatus/9");
    EXPECT_EQ(ObservablePath::Parse("chats/chatThread/77"), ChatThreadObservablePath(77));
    EXPECT_EQ(ObservablePath::Parse("a//b").Path.size(), 3u);  // every "/" splits, empty elements too
    // One element against three: being a leading part of the other path does not make the two
    // equal.
    EXPECT_FALSE(ObservablePath::Parse("chats") == ChatThreadObservablePath(77));
}

TEST(ClientPushMessage, TypeMappingAndTexts) {
    EXPECT_EQ(ClientPushMessage::GetTypeForStringType("NOTIFY_OBSERVABLE"),
              std::optional<std::type_index>(typeid(NotifyObservableMessage)));
    // The lookup is case-sensitive, and an unknown text gives nullopt instead of an exception.
    EXPECT_EQ(ClientPushMessage::GetTypeForStringType("notify_observable"), std::nullopt);
    NotifyObservableMessage message;
    message.Type = "NOTIFY_OBSERVABLE";
    message.ObservablePathAsString = "friends/onlineStatus/4";
    // The text form names only the type. The observable path does not appear in it, so a log line
    // built from this text does not show which path was pushed.
    EXPECT_EQ(message.ToString(), "ClientPushMessage{Type=NOTIFY_OBSERVABLE}");
    EXPECT_EQ(message.ObservablePath(), std::optional<ObservablePath>(FriendOnlineStatusObservablePath(4)));
    EXPECT_EQ(message.ToJsonText(), R"({"type":"NOTIFY_OBSERVABLE","observablePath":"friends/onlineStatus/4"})");
    // An absent path text gives no path at all, which differs from an empty path: an empty path
    // would still be a value that could be compared with a prefix.
    message.ObservablePathAsString.reset();
    EXPECT_EQ(message.ObservablePath(), std::nullopt);
}

// Wires the dispatch chain once per test: the receiver passes client pushes to the handler, and
// observables registered on that same handler hear them. The handler must be declared before the
// receiver, which is initialised from it.
class Push : public testing::Test {
protected:
    std::shared_ptr<ClientPushHandler> handler = std::make_shared<ClientPushHandler>();
    FirebaseClientPushReceiver receiver{handler};
    ConnectorTests::CapturedLog log;

    // A handler watching `prefix` that records the paths it was notified with.
    struct Watch {
        std::unique_ptr<ObservableHandler> observable;
        std::vector<std::string> seen;
    };
    // The Watch is created on the heap because the listener keeps the address of its `seen`
    // vector. Returning the unique_ptr moves only the pointer, so that address stays valid for as
    // long as the caller holds the watch.
    std::unique_ptr<Watch> Watching(const ObservablePath& prefix) {
        auto watch = std::make_unique<Watch>();
        watch->observable = std::make_unique<ObservableHandler>(handler, prefix);
        watch->observable->NotfiyListeners.Add(
            [seen = &watch->seen](const ObservablePath& path) { seen->push_back(path.ToString()); });
        return watch;
    }
};

TEST_F(Push, APushReachesTheHandlersWhosePrefixItBeginsWith) {
    auto chats = Watching(ChatThreadObservablePath());
    auto thread = Watching(ChatThreadObservablePath(77));
    auto friends = Watching(FriendListObservablePath());

    // The path has three elements. It begins with the general chat prefix and with the one for
    // thread 77, but not with "friends/friendList", so two of the three watches record it.
    receiver.OnFirebaseMessage(NotifyPush("chats/chatThread/77"));
    EXPECT_EQ(chats->seen, std::vector<std::string>{"chats/chatThread/77"});
    EXPECT_EQ(thread->seen, std::vector<std::string>{"chats/chatThread/77"});
    EXPECT_TRUE(friends->seen.empty());

    // A push for the shorter path "chats" does not reach the handler of thread 77.
    receiver.OnFirebaseMessage(NotifyPush("chats"));
    // The chat path without an id is short enough for "chats" to begin with it, so this watch now
    // has two entries. The watch for thread 77 keeps the single entry from the first push.
    EXPECT_EQ(chats->seen.size(), 2u);
    EXPECT_EQ(thread->seen.size(), 1u);

    EXPECT_TRUE(log.Has(VelmoraConnector::LogLevel::Info,
                        "received data push from firebase with type=NOTIFY_OBSERVABLE and payload=" +
                            NotifyPush("chats").at("velmora.client.push.payload")));
}

// One watch serves all cases, so `seen` has to stay empty from the first to the last. A case that
// got through would also fail the ones after it.
TEST_F(Push, MessagesThatAreNoUsableClientPushReachNoListener) {
    auto chats = Watching(ChatThreadObservablePath());
    struct Case {
        std::map<std::string, std::string> data;
        std::string warning;  // empty: dropped without a word
    };
    // Both helpers start from a valid push and spoil one entry of a fresh copy, so each case
    // differs from a working message in one point only.
    auto without = [](std::string key) {
        auto data = NotifyPush("chats");
        data.erase(key);
        return data;
    };
    auto with = [](std::string key, std::string value) {
        auto data = NotifyPush("chats");
        data[key] = std::move(value);
        return data;
    };
    // A foreign or absent velmora.type is ignored silently, since such a push may belong to
    // someone else. A client push that lacks an entry, names an unknown type or has an unreadable
    // payload is warned about. The text "[1,2]" is valid JSON, but it is not an object.
    const std::vector<Case> cases = {
        {with("velmora.type", "marketing"), ""},
        {without("velmora.type"), ""},
        {without("velmora.client.push.type"),
         "received a client push from firebase without velmora.client.push.type; it is dropped"},
        {without("velmora.client.push.payload"),
         "received a client push from firebase without velmora.client.push.payload; it is dropped"},
        {with("velmora.client.push.type", "SOMETHING_ELSE"),
         "processmessage failed, type=SOMETHING_ELSE could not be parsed."},
        {with("velmora.client.push.payload", "{\"observablePath\":"), "processmessage failed, payload of type="},
        {with("velmora.client.push.payload", "[1,2]"), "processmessage failed, payload of type="},
    };
    for (const auto& c : cases) {
        log.Clear();
        EXPECT_NO_THROW(receiver.OnFirebaseMessage(c.data));
        EXPECT_TRUE(chats->seen.empty()) << c.warning;
        if (c.warning.empty()) {
            EXPECT_TRUE(log.Lines().empty()) << log.All();
        } else {
            bool warned = false;
            for (const auto& line : log.Lines()) {
                // rfind with position 0 tests whether the line starts with the expected text, so a
                // case may give just the beginning of a longer warning. The |= keeps a match found
                // on an earlier line.
                warned |= line.level == VelmoraConnector::LogLevel::Warn && line.text.rfind(c.warning, 0) == 0;
            }
            EXPECT_TRUE(warned) << c.warning << "\n" << log.All();
        }
    }
}

TEST_F(Push, AMessageWithoutListenersIsLoggedAndAThrowingListenerDoesNotStopTheOthers) {
    // The fixture creates no watch by itself, so the handler has no listener yet when this message
    // arrives.
    handler->ProcessMessage("NOTIFY_OBSERVABLE", R"({"type":"NOTIFY_OBSERVABLE","observablePath":"chats"})");
    EXPECT_TRUE(log.Has(VelmoraConnector::LogLevel::Warn,
                        "got message=ClientPushMessage{Type=NOTIFY_OBSERVABLE} but no listeners are listening to "
                        "that message"));

    std::vector<int> calls;
    // The throwing listener has to be registered first, because listeners run in the order of
    // their registration. Placed second, it could not show that the dispatch carries on after an
    // exception.
    handler->RegisterListener<NotifyObservableMessage>([&](std::shared_ptr<NotifyObservableMessage>) {
        calls.push_back(1);
        throw std::runtime_error("listener broke");
    });
    handler->RegisterListener<NotifyObservableMessage>([&](std::shared_ptr<NotifyObservableMessage> message) {
        calls.push_back(2);
        EXPECT_EQ(message->ObservablePathAsString, "chats");
    });
    // This payload has no "type" field. The class is chosen from the first argument, so the
    // message is still dispatched.
    EXPECT_NO_THROW(handler->ProcessMessage("NOTIFY_OBSERVABLE", R"({"observablePath":"chats"})"));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains("listener broke"));
}

TEST_F(Push, ListenersAreRemovedByTheIdTheirRegistrationReturned) {
    std::vector<std::string> calls;
    // The name is captured by value because the stored listener outlives this call, whereas
    // `calls` is a local of the test and can be captured by reference.
    auto listen = [&](std::string name) {
        return handler->RegisterListener<NotifyObservableMessage>(
            [&calls, name](std::shared_ptr<NotifyObservableMessage>) { calls.push_back(name); });
    };
    const ListenerId a = listen("a");
    const ListenerId b = listen("b");
    const ListenerId c = listen("c");
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_TRUE(handler->DeregisterListener<NotifyObservableMessage>(b));
    EXPECT_FALSE(handler->DeregisterListener<NotifyObservableMessage>(b));  // already gone
    // An id is looked up under the class given here, so `a` is not found and stays registered. The
    // dispatch below still calls it.
    EXPECT_FALSE(handler->DeregisterListener<ClientPushMessage>(a));        // registered for another class
    handler->ProcessMessage("NOTIFY_OBSERVABLE", "{}");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));

    // A listener that removes a later one during a dispatch: the removed one is not called.
    calls.clear();
    // The remover reads `d` through a reference when it runs, so `d` can be filled in after the
    // remover is registered. That order is needed: the remover must come before `d` in the list to
    // run ahead of it.
    ListenerId d = 0;
    handler->RegisterListener(typeid(NotifyObservableMessage), [&](std::type_index, auto) {
        calls.push_back("remover");
        handler->DeregisterListener<NotifyObservableMessage>(d);
    });
    d = listen("d");
    handler->ProcessMessage("NOTIFY_OBSERVABLE", "{}");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "remover"}));
    // The listeners left are a, c and the remover. Removing `d` during the dispatch took it off
    // the list for good and did not merely skip it once.
    EXPECT_EQ(handler->ListenerCount(typeid(NotifyObservableMessage)), 3u);
}

TEST_F(Push, ADestroyedHandlerHearsNothingAndANewOneForThePathStillDoes) {
    auto first = Watching(ChatThreadObservablePath(77));
    first->observable->Destroy();
    first->observable->Destroy();  // final, and harmless twice
    auto second = Watching(ChatThreadObservablePath(77));
    receiver.OnFirebaseMessage(NotifyPush("chats/chatThread/77"));
    EXPECT_TRUE(first->seen.empty());
    EXPECT_EQ(second->seen.size(), 1u);
    // Even a direct Notify on the destroyed handler leaves its listener uncalled, so Destroy cuts
    // off more than the pushes.
    first->observable->Notify();
    EXPECT_TRUE(first->seen.empty());

    // Going out of scope deregisters too.
    EXPECT_EQ(handler->ListenerCount(typeid(NotifyObservableMessage)), 1u);
    second.reset();
    EXPECT_EQ(handler->ListenerCount(typeid(NotifyObservableMessage)), 0u);
}

TEST_F(Push, AHandlerDeletedByAnEarlierListenerDuringADispatchIsNotCalled) {
    // Registration order decides this test: the destroyer registers ahead of the victim, so its
    // listener runs while the victim's turn in the same dispatch is still to come.
    auto destroyer = std::make_unique<ObservableHandler>(handler, ChatThreadObservablePath());
    auto victim = Watching(ChatThreadObservablePath());
    auto bystander = Watching(ChatThreadObservablePath());
    // Only the observable inside the watch is deleted. The watch and its `seen` vector live on, so
    // they can be checked after the dispatch.
    destroyer->NotfiyListeners.Add([&](const ObservablePath&) { victim->observable.reset(); });
    receiver.OnFirebaseMessage(NotifyPush("chats"));
    EXPECT_FALSE(victim->observable);
    EXPECT_TRUE(victim->seen.empty());
    EXPECT_EQ(bystander->seen.size(), 1u);
}

class Timed : public testing::Test {
protected:
    std::shared_ptr<ClientPushHandler> handler = std::make_shared<ClientPushHandler>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    ObservableHandler observable{handler, ChatThreadObservablePath(), 30.0};
    std::vector<double> notifiedAt;
    // The test's own time, advanced in step with the manual clock, so that the listener can note
    // when it was called.
    double now = 0;

    void SetUp() override {
        observable.SetClock(clock);
        observable.NotfiyListeners.Add([this](const ObservablePath&) { notifiedAt.push_back(now); });
    }
    // Frames of 1/10 s up to `until` seconds.
    void RunTo(double until) {
        // Adding 0.1 again and again can leave `now` a hair below `until`. The small margin keeps
        // such a rounding error from adding an extra frame.
        while (now < until - 1e-9) {
            clock->Advance(0.1);
            now += 0.1;
            observable.Update();
        }
    }
};

TEST_F(Timed, NotifiesAboutEveryIntervalAndAPushRestartsTheCount) {
    // Within 95 s the 30 s timer runs out three times. An interval can end only on a frame, so
    // each may overrun a little and the next counts from there. The allowed error therefore grows
    // by about one frame per interval.
    RunTo(95);
    ASSERT_EQ(notifiedAt.size(), 3u);
    EXPECT_NEAR(notifiedAt[0], 30.1, 0.11);
    EXPECT_NEAR(notifiedAt[1], 60.2, 0.21);
    EXPECT_NEAR(notifiedAt[2], 90.3, 0.31);

    FirebaseClientPushReceiver receiver(handler);
    receiver.OnFirebaseMessage(NotifyPush("chats"));  // at ~95 s
    ASSERT_EQ(notifiedAt.size(), 4u);
    // The push at about 95 s restarts the count, so the next notification is due near 125 s.
    // Nothing may come by 124 s, and one must have come by 126 s.
    RunTo(124);
    EXPECT_EQ(notifiedAt.size(), 4u);  // without the push the timer would have fired at ~120 s
    RunTo(126);
    EXPECT_EQ(notifiedAt.size(), 5u);
}

TEST_F(Timed, PauseSuspendsOnlyTheTimerAndStopSuspendsEverything) {
    FirebaseClientPushReceiver receiver(handler);
    observable.Pause();
    // More than three intervals pass here without a notification, so the empty list is owed to the
    // pause and not to a short wait.
    RunTo(100);
    EXPECT_TRUE(notifiedAt.empty());
    receiver.OnFirebaseMessage(NotifyPush("chats"));
    EXPECT_EQ(notifiedAt.size(), 1u);  // pushes still get through while paused
    observable.Unpause();

    observable.Stop();
    RunTo(200);
    // A push that arrives while stopped is lost and not kept for later. After Start the total
    // rises by one, for the timer alone.
    receiver.OnFirebaseMessage(NotifyPush("chats"));
    EXPECT_EQ(notifiedAt.size(), 1u);
    // The count kept growing while stopped: the first frame after Start notifies.
    observable.Start();
    RunTo(200.1);
    EXPECT_EQ(notifiedAt.size(), 2u);
}

TEST(ObservableHandlerWithoutPrefix, IgnoresPushesButStillNotifiesOnItsTimer) {
    auto handler = std::make_shared<ClientPushHandler>();
    auto clock = std::make_shared<ManualClock>();
    ObservableHandler observable(handler, std::nullopt, 1.0);
    observable.SetClock(clock);
    std::vector<std::string> seen;
    observable.NotfiyListeners.Add([&](const ObservablePath& path) { seen.push_back(path.ToString()); });
    FirebaseClientPushReceiver(handler).OnFirebaseMessage(NotifyPush("chats"));
    EXPECT_TRUE(seen.empty());
    clock->Advance(1.5);
    observable.Update();
    // Without a prefix there is no path to pass on, so the timer hands its listeners a path whose
    // text is empty. The single entry also shows that the earlier push was ignored.
    EXPECT_EQ(seen, std::vector<std::string>{""});
}

}  // namespace

namespace {
// Adding and removing notify listeners is safe from other threads while the main thread
// notifies (run under ThreadSanitizer too).
TEST(NotifyListenerList, AddAndRemoveFromOtherThreadsWhileNotifying) {
    NotifyListenerList list;
    std::atomic<int> calls{0};
    // This listener stays in the list for the whole run, so every Invoke has to reach it exactly
    // once, whatever the other threads add or remove meanwhile.
    const ListenerId kept = list.Add([&](const ObservablePath&) { calls.fetch_add(1, std::memory_order_relaxed); });
    std::atomic<bool> stop{false};
    std::vector<std::thread> churners;
    for (int t = 0; t < 2; ++t) {
        churners.emplace_back([&] {
            while (!stop.load()) {
                // The added listeners do nothing, so `calls` counts only the kept one and must
                // equal the number of Invoke calls.
                const ListenerId id = list.Add([](const ObservablePath&) {});
                list.Remove(id);
            }
        });
    }
    const ObservablePath path = ChatThreadObservablePath();
    for (int i = 0; i < 20000; ++i) list.Invoke(path);
    // The threads must be joined before the list is counted. Until then one could stand between
    // its Add and its Remove, and Count would give more than 1. They also use locals of this test
    // by reference.
    stop = true;
    for (auto& churner : churners) churner.join();
    EXPECT_EQ(calls.load(), 20000);
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_TRUE(list.Remove(kept));
    EXPECT_FALSE(list.Remove(kept));
}
}  // namespace
