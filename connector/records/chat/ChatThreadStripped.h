/*
 * Holds a thread's id, the ids of its members and its last update. It is a plain Record without a
 * cache identifier; CacheableChatThreadOverviewList caches a whole list of them as one entry.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "connector/json/RecordDeclaration.h"
#include "connector/json/SingleOrArrayConverter.h"

namespace VelmoraConnector {

// A chat thread without its messages, as the overview lists it.
class ChatThreadStripped : public Record {
public:
    std::int64_t ChatThreadId = 0;
    List<std::int64_t> ThreadMemberUserIdsList;
    std::int64_t LastUpdated = 0;

    template <class V>
    void Fields(V& v) {
        v("chatThreadId", ChatThreadId);
        // The key lacks the member's List suffix, and this list of plain numbers is visited
        // without a converter.
        v("threadMemberUserIds", ThreadMemberUserIdsList);
        v("lastUpdated", LastUpdated);
    }
    VELMORA_RECORD(ChatThreadStripped, Record)
};

class ChatThreadStrippedSingleOrArrayConverter : public SingleOrArrayConverter<ChatThreadStripped> {};

}  // namespace VelmoraConnector
