#pragma once

#include <memory>
#include <vector>

#include "connector/json/RecordDeclaration.h"
#include "connector/request/internal/RawRequest.h"

namespace VelmoraConnector {

// The stored list of requests not answered yet: {"Requests": [raw request, ...]}.
class PersistedRequests : public Record {
public:
    List<RawRequest> Requests = std::vector<std::shared_ptr<RawRequest>>();

    template <class V>
    void Fields(V& v) {
        v("Requests", Requests);
    }
    VELMORA_RECORD(PersistedRequests, Record)
};

}  // namespace VelmoraConnector
