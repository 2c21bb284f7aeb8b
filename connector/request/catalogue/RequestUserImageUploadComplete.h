/*
 * Tells the server that an image upload is done, so it belongs after RequestUserImageUpload and
 * the upload. It adds no fields, hence no upload id or image data.
 */
#pragma once

#include <optional>
#include <string>

#include "connector/request/Request.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

class RequestUserImageUploadComplete : public Request<Response> {
public:
    VELMORA_REQUEST_WITHOUT_FIELDS(RequestUserImageUploadComplete, Request<Response>,
                                   {.uri = "user/imageUploadComplete",
                                    .description = "called when the user image upload is done"})
};

}  // namespace VelmoraConnector
