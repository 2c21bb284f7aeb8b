/*
 * Asks user/imageUpload for the parameters of a new image upload, returned as a UserImageUpload.
 * It comes before the upload itself; RequestUserImageUploadComplete follows it.
 */
#pragma once

#include <optional>
#include <string>

#include "connector/records/images/UserImageUpload.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestUserImageUpload : public Request<UserImageUpload> {
public:
    VELMORA_REQUEST_WITHOUT_FIELDS(RequestUserImageUpload, Request<UserImageUpload>,
                                   {.uri = "user/imageUpload",
                                    .description = "request upload parameters for a new user image"})
};

}  // namespace VelmoraConnector
