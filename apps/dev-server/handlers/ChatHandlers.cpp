#include "apps/dev-server/handlers/ChatHandlers.h"

#include <algorithm>
#include <set>

#include "apps/dev-server/handlers/CacheableAnswer.h"
#include "apps/dev-server/handlers/JsonFields.h"
#include "apps/dev-server/protocol/ServerFailure.h"

namespace DevServer {
namespace {

// The limit counts bytes, not characters: 4000 pass and 4001 are refused. StartThread passes
// false, since a thread may begin without a message.
std::string MessageText(const nlohmann::json& body, bool required) {
    std::string text = JsonFields::String(body, "message");
    if (required && text.empty()) throw ServerFailure("invalid message", "the message is empty");
    if (text.size() > ChatHandlers::kMaxMessageBytes) {
        throw ServerFailure("invalid message",
                            "a message holds at most " + std::to_string(ChatHandlers::kMaxMessageBytes) + " bytes");
    }
    return text;
}

// A message always carries its real sender. The "system" flag is taken but hides no one:
// letting any client write as the system would let it speak for the service.
std::int64_t Sender(const RequestContext& request) {
    return request.UserId;
}

// binary_search needs Members sorted ascending, an order ChatTable::Find has to deliver.
ChatTable::Thread RequireMembership(sqlite3* db, std::int64_t threadId, std::int64_t userId) {
    auto thread = ChatTable::Find(db, threadId);
    // Not a member reads as not found: thread numbers of others stay unconfirmed.
    if (!thread || !std::binary_search(thread->Members.begin(), thread->Members.end(), userId)) {
        throw ServerFailure("entity not found", "no chat thread " + std::to_string(threadId) + " of this user");
    }
    return *thread;
}

}  // namespace

ChatHandlers::ChatHandlers(StateStore& store, PushHub& push) : store_(store), push_(push), table_(store) {}

void ChatHandlers::Register(Router& router) {
    router.Add("chatthread/getAllMyChatThreads", true, [this](const RequestContext& r) { return AllMyThreads(r); });
    router.Add("chatthread/getChatThread", true, [this](const RequestContext& r) { return GetThread(r); });
    router.Add("chatthread/startNewChatThread", true, [this](const RequestContext& r) { return StartThread(r); });
    router.Add("chatthread/sendMessageToThread", true, [this](const RequestContext& r) { return SendMessage(r); });
}

// Members includes the sender, who is notified as well.
void ChatHandlers::Notify(const ChatTable::Thread& thread) {
    push_.NotifyObservable(thread.Members, "chats/chatThread/" + std::to_string(thread.ThreadId));
}

nlohmann::json ChatHandlers::ThreadAnswer(sqlite3* db, const ChatTable::Thread& thread, const RequestContext& request) {
    const auto messages = ChatTable::Messages(db, thread.ThreadId, kMaxMessagesPerAnswer);
    // Read before MarkSeen below, so the answer shows what was unseen until now. With messages 5,
    // 6 and 7, the mark at 5 and 7 being the user's own, 5 and 7 are seen and 6 is not; the mark
    // then moves to 7.
    const auto seenUpTo = ChatTable::SeenUpTo(db, thread.ThreadId, request.UserId);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& message : messages) {
        list.push_back(
            {{"message", message.Text},
             {"senderUserId", message.SenderUserId},
             {"timestamp", message.Timestamp},
             {"seenByRequestingUser", message.MessageId <= seenUpTo || message.SenderUserId == request.UserId}});
    }
    // back() has to be the newest message, so Messages must return them oldest first. An empty
    // list has no back(), hence the check.
    if (!messages.empty()) ChatTable::MarkSeen(db, thread.ThreadId, request.UserId, messages.back().MessageId);
    // The seen flags are part of the hashed data, so marking message 6 as seen gives the next read
    // a new key even without a new message.
    return CacheableAnswer::Finish(
        {{"chatThreadId", thread.ThreadId}, {"members", thread.Members}, {"messages", std::move(list)}}, request.Body,
        thread.LastUpdated);
}

nlohmann::json ChatHandlers::AllMyThreads(const RequestContext& request) {
    nlohmann::json threads = nlohmann::json::array();
    // Ends as the newest change among the threads; a user without threads gets the timestamp "0".
    std::int64_t changed = 0;
    store_.WithDatabase([&](sqlite3* db) {
        for (const auto& thread : ChatTable::ThreadsOf(db, request.UserId)) {
            threads.push_back({{"chatThreadId", thread.ThreadId},
                               {"threadMemberUserIds", thread.Members},
                               {"lastUpdated", thread.LastUpdated}});
            changed = std::max(changed, thread.LastUpdated);
        }
    });
    return CacheableAnswer::Finish({{"chatThreadsStripped", std::move(threads)}}, request.Body, changed);
}

nlohmann::json ChatHandlers::GetThread(const RequestContext& request) {
    nlohmann::json answer;
    store_.Transact([&](sqlite3* db) {
        const auto thread = RequireMembership(db, JsonFields::Integer(request.Body, "chatThreadId"), request.UserId);
        answer = ThreadAnswer(db, thread, request);
    });
    return answer;
}

nlohmann::json ChatHandlers::StartThread(const RequestContext& request) {
    const std::string text = MessageText(request.Body, false);
    std::set<std::int64_t> members{request.UserId};
    for (const auto& recipient : JsonFields::Array(request.Body, "recipientUserIds"))
        members.insert(JsonFields::IntegerValue(recipient, "recipientUserIds"));
    if (members.size() < 2) throw ServerFailure("invalid recipients", "a chat thread needs at least one recipient");
    if (members.size() > kMaxMembers) {
        throw ServerFailure("invalid recipients",
                            "a chat thread has at most " + std::to_string(kMaxMembers) + " members");
    }
    for (const auto member : members) {
        if (!store_.FindUser(member))
            throw ServerFailure("user_not_found", "no user with number " + std::to_string(member));
    }
    const std::vector<std::int64_t> memberList(members.begin(), members.end());

    nlohmann::json answer;
    ChatTable::Thread thread;
    store_.Transact([&](sqlite3* db) {
        std::optional<std::int64_t> threadId;
        if (JsonFields::Boolean(request.Body, "tryFindExistingThread")) {
            threadId = ChatTable::FindByMembers(db, memberList);
        }
        if (!threadId) threadId = ChatTable::Create(db, memberList, request.NowMs);
        if (!text.empty()) ChatTable::AddMessage(db, *threadId, Sender(request), text, request.NowMs);
        thread = *ChatTable::Find(db, *threadId);
        answer = ThreadAnswer(db, thread, request);
    });
    Notify(thread);
    return answer;
}

nlohmann::json ChatHandlers::SendMessage(const RequestContext& request) {
    const std::string text = MessageText(request.Body, true);
    nlohmann::json answer;
    ChatTable::Thread thread;
    store_.Transact([&](sqlite3* db) {
        // Membership is checked inside the transaction and before AddMessage, so a user outside
        // the thread adds nothing.
        thread = RequireMembership(db, JsonFields::Integer(request.Body, "chatThreadId"), request.UserId);
        ChatTable::AddMessage(db, thread.ThreadId, Sender(request), text, request.NowMs);
        thread = *ChatTable::Find(db, thread.ThreadId);
        answer = ThreadAnswer(db, thread, request);
    });
    Notify(thread);
    return answer;
}

}  // namespace DevServer
