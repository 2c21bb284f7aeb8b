/*
 * Keeps one chat thread with its members and messages as a cache entry. The static
 * GetCachedIdentifier builds the identifier from a thread id alone, and CacheIdentifier calls it
 * with the entry's own id, so both agree: id 42 gives "chatThread_42".
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "connector/records/chat/ChatThreadMessage.h"
#include "connector/store/CachedResponse.h"

namespace VelmoraConnector {

class CacheableChatThread : public CachedResponse {
public:
    // Determines the cache identifier, so set it before asking for that; at 0 the identifier is
    // "chatThread_0".
    std::int64_t ChatThreadId = 0;
    List<std::int64_t> MembersList;
    List<ChatThreadMessage> MessagesList;

    template <class V>
    void Fields(V& v) {
        v("chatThreadId", ChatThreadId);
        // The key is independent of the member name, so renaming the member leaves the key
        // unchanged.
        v("members", MembersList);
        v("messages", MessagesList, ChatThreadMessageSingleOrArrayConverter{});
    }
    VELMORA_RECORD(CacheableChatThread, CachedResponse)

    static std::string GetCachedIdentifier(std::int64_t chatThreadId) {
        return "chatThread_" + std::to_string(chatThreadId);
    }
    std::string CacheIdentifier() const override { return GetCachedIdentifier(ChatThreadId); }
};

}  // namespace VelmoraConnector
