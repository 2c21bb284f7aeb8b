#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/request/KeyValue.h"
#include "connector/response/Response.h"
#include "connector/response/SingleOrArrayConverters.h"

namespace VelmoraConnector {

// Where and how to post a new image: the storage URL and the form fields it wants.
class ImageUpload : public Response {
public:
    std::optional<std::string> url;
    std::optional<std::string> imageId;
    List<KeyValue> postParameters;

    template <class V>
    void Fields(V& v) {
        v("url", url);
        v("imageId", imageId);
        v("postParameters", postParameters, KeyValueConverter{});
    }
    VELMORA_RECORD(ImageUpload, Response)
};

}  // namespace VelmoraConnector
