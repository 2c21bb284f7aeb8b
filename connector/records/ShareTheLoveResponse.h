/*
 * Adds one optional text to Response and visits it under the key "link".
 */
#pragma once

#include <optional>
#include <string>

#include "connector/response/Response.h"

namespace VelmoraConnector {

class ShareTheLoveResponse : public Response {
public:
    std::optional<std::string> link;

    template <class V>
    void Fields(V& v) {
        v("link", link);
    }
    VELMORA_RECORD(ShareTheLoveResponse, Response)
};

}  // namespace VelmoraConnector
