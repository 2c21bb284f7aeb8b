/*
 * Ties an image id to its URL, and supplies the converter that ImageList uses for its list.
 */
#pragma once

#include <optional>
#include <string>

#include "connector/json/SingleOrArrayConverter.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

class ImageLocation : public Response {
public:
    // Both members are optional, so an absent one differs from an empty string.
    std::optional<std::string> imageId;
    std::optional<std::string> url;

    template <class V>
    void Fields(V& v) {
        v("imageId", imageId);
        v("url", url);
    }
    VELMORA_RECORD(ImageLocation, Response)
};

class ImageSingleOrArrayConverter : public SingleOrArrayConverter<ImageLocation> {};

}  // namespace VelmoraConnector
