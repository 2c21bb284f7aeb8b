/*
 * Groups the chat requests as nested classes, each pairing a uri with the type its answer is
 * decoded as. The overview request takes no input and yields a list of threads; reading, starting
 * and writing to a thread all yield a CacheableChatThread. Requests with input list their wire
 * keys in a Fields method, which a visitor walks.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "connector/records/chat/CacheableChatThread.h"
#include "connector/records/chat/CacheableChatThreadOverviewList.h"
#include "connector/store/CacheableRequest.h"

namespace VelmoraConnector {

// The chat requests; every answer is cacheable.
struct ChatRequests {
    class RequestAllMyChatThreads : public CacheableRequest<CacheableChatThreadOverviewList> {
    public:
        VELMORA_REQUEST_WITHOUT_FIELDS(
            RequestAllMyChatThreads, CacheableRequest<CacheableChatThreadOverviewList>,
            {.uri = "chatthread/getAllMyChatThreads",
             .description = "Fetch a cacheable list of all chat threads this user is member of"})
    };

    class RequestGetChatThread : public CacheableRequest<CacheableChatThread> {
    public:
        // Stays 0 until the caller sets it.
        std::int64_t ChatThreadId = 0;

        // Hands the member to the visitor by reference under its wire key, so the same listing can
        // serve for reading and for writing. A new member must be listed here too, or visitors
        // never see it.
        template <class V>
        void Fields(V& v) {
            v("chatThreadId", ChatThreadId);
        }
        VELMORA_REQUEST(RequestGetChatThread, CacheableRequest<CacheableChatThread>,
                        {.uri = "chatthread/getChatThread", .description = "Fetch a cacheable copy of a chat thread"})
    };

    class RequestStartNewChatThread : public CacheableRequest<CacheableChatThread> {
    public:
        // An unset message stays distinct from an empty one.
        std::optional<std::string> Message;
        List<std::int64_t> RecipientList;
        bool TryFindExistingChatThread = false;
        bool SendAsSystemMessage = false;

        template <class V>
        void Fields(V& v) {
            v("message", Message);
            // Wire keys differ from member names here: RecipientList goes by recipientUserIds,
            // TryFindExistingChatThread by tryFindExistingThread and SendAsSystemMessage by
            // system. RequestCatalogue::SetFields expects the wire keys.
            v("recipientUserIds", RecipientList);
            v("tryFindExistingThread", TryFindExistingChatThread);
            v("system", SendAsSystemMessage);
        }
        VELMORA_REQUEST(RequestStartNewChatThread, CacheableRequest<CacheableChatThread>,
                        {.uri = "chatthread/startNewChatThread",
                         .description = "Fetch a cacheable copy of a chat thread"})
    };

    // Addresses a thread by its id and has no recipients; RequestStartNewChatThread is the one
    // that takes a message together with its recipients.
    class RequestSendMessageToThread : public CacheableRequest<CacheableChatThread> {
    public:
        std::int64_t ChatThreadId = 0;
        std::optional<std::string> Message;
        bool SendAsSystemMessage = false;

        template <class V>
        void Fields(V& v) {
            v("chatThreadId", ChatThreadId);
            v("message", Message);
            // Uses the same short key as RequestStartNewChatThread; renaming the member does not
            // change it.
            v("system", SendAsSystemMessage);
        }
        VELMORA_REQUEST(RequestSendMessageToThread, CacheableRequest<CacheableChatThread>,
                        {.uri = "chatthread/sendMessageToThread", .description = "Send message to an existing thread"})
    };
};

}  // namespace VelmoraConnector
