#pragma once

#include <optional>
#include <string>

#include "connector/json/RecordDeclaration.h"

namespace VelmoraConnector {

// Base of every answer record: the server's status word.
class Response : public Record {
public:
    std::optional<std::string> status;

    template <class V>
    void Fields(V& v) {
        v("status", status);
    }
    VELMORA_RECORD(Response, Record)
};

}  // namespace VelmoraConnector
