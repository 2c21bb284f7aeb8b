/*
 * Carries a list of image locations as one answer.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/images/ImageLocation.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

class ImageList : public Response {
public:
    List<ImageLocation> imageLocation;

    template <class V>
    void Fields(V& v) {
        // The key is singular although it holds a list; one bare object is accepted too.
        v("imageLocation", imageLocation, ImageSingleOrArrayConverter{});
    }
    VELMORA_RECORD(ImageList, Response)
};

}  // namespace VelmoraConnector
