/*
 * Keeps a list of stripped chat threads together as one cache entry. The identifier is a constant,
 * the same for each instance, and the static function supplies it when no instance is at hand.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/chat/ChatThreadStripped.h"
#include "connector/store/CachedResponse.h"

namespace VelmoraConnector {

class CacheableChatThreadOverviewList : public CachedResponse {
public:
    List<ChatThreadStripped> ChatThreads;

    template <class V>
    void Fields(V& v) {
        // The key differs from the member name and has to be kept when the member is renamed.
        v("chatThreadsStripped", ChatThreads, ChatThreadStrippedSingleOrArrayConverter{});
    }
    VELMORA_RECORD(CacheableChatThreadOverviewList, CachedResponse)

    static std::string GetCachedIdentifier() { return "myChatThreadsList"; }
    std::string CacheIdentifier() const override { return GetCachedIdentifier(); }
};

}  // namespace VelmoraConnector
