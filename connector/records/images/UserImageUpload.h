/*
 * Carries an upload id, a URL and the key-value parameters that go with them.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/request/KeyValue.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

class UserImageUpload : public Response {
public:
    std::optional<std::string> uploadId;
    std::optional<std::string> url;
    List<KeyValue> postParameters;

    template <class V>
    void Fields(V& v) {
        v("uploadId", uploadId);
        v("url", url);
        // Visited without a converter, whereas ImageUpload passes KeyValueConverter for its own
        // parameters.
        v("postParameters", postParameters);
    }
    VELMORA_RECORD(UserImageUpload, Response)
};

}  // namespace VelmoraConnector
