#include "apps/connector-cli/WatchTargets.h"

#include <stdexcept>

#include "connector/push/CachedRequestObservableHandler.h"
#include "connector/push/RequestObservableHandler.h"
#include "connector/request/InvariantText.h"
#include "connector/request/catalogue/ChatRequests.h"
#include "connector/request/catalogue/FriendRequests.h"

namespace ConnectorCli {
namespace {
using namespace VelmoraConnector;

// Reads one path element as a whole number, or gives nothing. stoll stops at the first character
// it cannot use, so used must equal the length: "77" uses 2 of 2 and is taken, "77x" uses 2 of 3
// and is not. Text with no number at its start, or one beyond 64 bits, makes stoll throw, which
// also counts as no number.
std::optional<std::int64_t> NumberAt(const ObservablePath& path, std::size_t index) {
    if (path.Path.size() <= index) return std::nullopt;
    const std::string text = ObservablePath::Text(path.Path[index]);
    try {
        std::size_t used = 0;
        const std::int64_t number = std::stoll(text, &used);
        if (used == text.size()) return number;
    } catch (const std::exception&) {}
    return std::nullopt;
}

// A cached observable drops a missing answer (a failed request) with a "CACHE_OK" one; a
// watch must still tell the user that the request failed.
template <class TRequest, class TResponse = typename TRequest::ResponseType>
class FailureShowingCachedHandler : public CachedRequestObservableHandler<TRequest, TResponse> {
    using Base = CachedRequestObservableHandler<TRequest, TResponse>;

public:
    using Base::Base;

protected:
    void ReceiveResponse(const typename Base::ResponseReceiver& receiver, const ObservablePath& observablePath,
                         std::shared_ptr<TResponse> response) override {
        if (!response) {
            receiver(observablePath, nullptr);
            return;
        }
        Base::ReceiveResponse(receiver, observablePath, std::move(response));
    }
};

// A cached observable whose host copy is the last answer it delivered.
template <class TRequest>
std::unique_ptr<ObservableHandler> Cached(const ObservablePath& prefix, const WatchContext& context,
                                          std::function<std::shared_ptr<TRequest>(const ObservablePath&)> generate) {
    using TResponse = typename TRequest::ResponseType;
    auto current = std::make_shared<std::shared_ptr<TResponse>>();
    auto deliver = context.Deliver;
    return std::make_unique<FailureShowingCachedHandler<TRequest>>(
        context.Pushes, context.Queue, prefix, context.IntervalSeconds, std::move(generate),
        [current, deliver](const ObservablePath& path, std::shared_ptr<TResponse> answer) {
            if (answer) *current = answer;
            deliver(path, answer ? std::optional<JsonValue>(answer->ToJson()) : std::nullopt);
        },
        context.Cache, [current] { return *current; });
}

template <class TRequest>
std::unique_ptr<ObservableHandler> Plain(const ObservablePath& prefix, const WatchContext& context,
                                         std::function<std::shared_ptr<TRequest>(const ObservablePath&)> generate) {
    using TResponse = typename TRequest::ResponseType;
    auto deliver = context.Deliver;
    return std::make_unique<RequestObservableHandler<TRequest>>(
        context.Pushes, context.Queue, prefix, context.IntervalSeconds, std::move(generate),
        [deliver](const ObservablePath& path, std::shared_ptr<TResponse> answer) {
            deliver(path, answer ? std::optional<JsonValue>(answer->ToJson()) : std::nullopt);
        });
}
}  // namespace

const char* WatchTargets::Paths() {
    return "chats, chats/chatThread/ID, friends/friendList, friends/onlineStatus, friends/onlineStatus/ID";
}

std::unique_ptr<ObservableHandler> WatchTargets::Make(const ObservablePath& path, const WatchContext& context) {
    const std::string text = path.ToString();
    if (path == ChatThreadObservablePath()) {
        return Cached<ChatRequests::RequestAllMyChatThreads>(path, context, [](const ObservablePath&) {
            return std::make_shared<ChatRequests::RequestAllMyChatThreads>();
        });
    }
    if (path.Path.size() == 3 && path.BeginsWith(ObservablePath{"chats", "chatThread"})) {
        const auto thread = NumberAt(path, 2);
        if (!thread) throw std::invalid_argument("\"" + text + "\" names no thread number");
        // The prefix is rebuilt from the number, so "077" and "77" watch the same path.
        return Cached<ChatRequests::RequestGetChatThread>(
            ChatThreadObservablePath(*thread), context, [thread = *thread](const ObservablePath&) {
                auto request = std::make_shared<ChatRequests::RequestGetChatThread>();
                request->ChatThreadId = thread;
                return request;
            });
    }
    if (path == FriendListObservablePath()) {
        return Cached<FriendRequests::RequestListFriends>(path, context, [](const ObservablePath&) {
            return std::make_shared<FriendRequests::RequestListFriends>();
        });
    }
    if (path.BeginsWith(FriendOnlineStatusObservablePath()) && path.Path.size() <= 3) {
        std::optional<std::int64_t> watched = NumberAt(path, 2);
        // A missing third element means no single friend is watched; one that is present but not a
        // number is refused.
        if (path.Path.size() == 3 && !watched) throw std::invalid_argument("\"" + text + "\" names no user number");
        return Plain<FriendRequests::RequestCheckOnlineStatusForUsers>(
            path, context, [watched](const ObservablePath& notified) {
                auto request = std::make_shared<FriendRequests::RequestCheckOnlineStatusForUsers>();
                // The friend the push names, else the one watched; neither: the server's choice (all friends).
                std::optional<std::int64_t> friendId = NumberAt(notified, 2);
                // When friends/onlineStatus/42 is watched, a notified path without a number asks
                // about 42; when friends/onlineStatus is watched, a notified
                // friends/onlineStatus/7 asks about 7 alone.
                if (!friendId) friendId = watched;
                if (friendId) request->FriendsToCheck = std::vector<std::int64_t>{*friendId};
                return request;
            });
    }
    // Near misses end here too, such as an online status path with a fourth element.
    throw std::invalid_argument("nothing watches \"" + text + "\"; paths: " + Paths());
}

}  // namespace ConnectorCli
