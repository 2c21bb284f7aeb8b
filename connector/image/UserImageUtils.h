/*
 * Forwards profile image transfers to ImageUploadUtils, holding no state and adding no checks. The
 * order of calls is the same as there: create the GET, poll the request until it is done, then
 * parse it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/image/ImageUploadUtils.h"
#include "connector/records/images/UserImageUpload.h"

namespace VelmoraConnector {

// The image helpers for user (profile) images; they do what ImageUploadUtils does.
class UserImageUtils {
public:
    // UserImageUpload is unpacked here into address and form fields; a missing address goes on as
    // an empty string.
    static std::shared_ptr<ImageWebRequest> CreateProfileImageUploadRequest(HttpExecutor& executor,
                                                                            const UserImageUpload& profileImageUpload,
                                                                            const Bytes& profileImage) {
        return ImageUploadUtils::CreateProfileImageUpload(executor, profileImageUpload.url.value_or(""),
                                                          profileImageUpload.postParameters, profileImage);
    }
    static std::shared_ptr<ImageWebRequest> CreateProfileImageGet(HttpExecutor& executor, const std::string& url,
                                                                  const std::optional<std::string>& cacheKey) {
        return ImageUploadUtils::CreateImageGet(executor, url, cacheKey);
    }
    // Throws std::invalid_argument if the request is not done yet, as the forwarded call does.
    static UserImageGetResult ParseDoneProfileImageGet(ImageWebRequest& request) {
        return ImageUploadUtils::ParseDoneImageGet(request);
    }
};

}  // namespace VelmoraConnector
