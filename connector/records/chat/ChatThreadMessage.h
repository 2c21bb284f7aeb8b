/*
 * Holds one chat message with its sender, time and seen flag. It derives from Record rather than
 * CachedResponse, so it has no cache identifier of its own; CacheableChatThread caches it as part
 * of a message list.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "connector/json/RecordDeclaration.h"
#include "connector/json/SingleOrArrayConverter.h"

namespace VelmoraConnector {

class ChatThreadMessage : public Record {
public:
    // Null means that no text was set, which differs from an empty message.
    std::optional<std::string> Message;
    std::int64_t SenderUserId = 0;
    std::int64_t Timestamp = 0;
    bool SeenByRequestingUser = false;

    template <class V>
    void Fields(V& v) {
        v("message", Message);
        v("senderUserId", SenderUserId);
        v("timestamp", Timestamp);
        v("seenByRequestingUser", SeenByRequestingUser);
    }
    VELMORA_RECORD(ChatThreadMessage, Record)
};

class ChatThreadMessageSingleOrArrayConverter : public SingleOrArrayConverter<ChatThreadMessage> {};

}  // namespace VelmoraConnector
