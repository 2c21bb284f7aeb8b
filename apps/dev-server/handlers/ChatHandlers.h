#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "apps/dev-server/push/PushHub.h"
#include "apps/dev-server/routing/Router.h"
#include "apps/dev-server/state/ChatTable.h"
#include "apps/dev-server/state/StateStore.h"

struct sqlite3;

namespace DevServer {

// Chat threads between users. Only members read or write a thread; every new message pushes
// "chats/chatThread/<id>" to each member.
class ChatHandlers {
public:
    ChatHandlers(StateStore& store, PushHub& push);
    void Register(Router& router);

    static constexpr std::size_t kMaxMessageBytes = 4000;
    static constexpr std::size_t kMaxMembers = 50;
    // A thread's answer carries its newest messages up to this many.
    static constexpr std::size_t kMaxMessagesPerAnswer = 1000;

private:
    nlohmann::json AllMyThreads(const RequestContext& request);
    nlohmann::json GetThread(const RequestContext& request);
    nlohmann::json StartThread(const RequestContext& request);
    nlohmann::json SendMessage(const RequestContext& request);

    // The thread as the user sees it; marks what it shows as seen.
    nlohmann::json ThreadAnswer(sqlite3* db, const ChatTable::Thread& thread, const RequestContext& request);
    void Notify(const ChatTable::Thread& thread);

    StateStore& store_;
    PushHub& push_;
    ChatTable table_;
};

}  // namespace DevServer
