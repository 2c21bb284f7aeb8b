/*
 * Gives the request observable tests a small cacheable answer and the request that asks for it,
 * each handing its own fields to a visitor by their JSON names through a Fields template.
 */
#pragma once

#include <cstdint>
#include <string>

#include "connector/json/List.h"
#include "connector/json/RecordDefinition.h"
#include "connector/request/Request.h"
#include "connector/store/CacheableRequest.h"
#include "connector/store/CachedResponse.h"

namespace ConnectorTests {

// A cacheable answer and its request, standing in for the service's chat thread.
class TestThread : public VelmoraConnector::CachedResponse {
public:
    // Also tells cache entries apart: CacheIdentifier turns 5 into "thread_5", so answers for
    // different threads are filed separately.
    std::int64_t chatThreadId = 0;
    VelmoraConnector::List<std::string> messages;

    template <class V>
    void Fields(V& v) {
        v("chatThreadId", chatThreadId);
        v("messages", messages);
    }
    VELMORA_RECORD_INLINE(TestThread, VelmoraConnector::CachedResponse)
    std::string CacheIdentifier() const override { return "thread_" + std::to_string(chatThreadId); }
};

class TestGetThread : public VelmoraConnector::CacheableRequest<TestThread> {
public:
    std::int64_t chatThreadId = 0;

    template <class V>
    void Fields(V& v) {
        v("chatThreadId", chatThreadId);
    }
    VELMORA_REQUEST_INLINE(TestGetThread, VelmoraConnector::CacheableRequest<TestThread>, {.uri = "test/getThread"})
};

}  // namespace ConnectorTests
