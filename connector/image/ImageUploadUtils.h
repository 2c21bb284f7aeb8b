#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/crypto/Bytes.h"
#include "connector/image/ImageWebRequest.h"
#include "connector/image/UserImageGetResult.h"
#include "connector/json/List.h"
#include "connector/records/images/ImageUpload.h"
#include "connector/request/KeyValue.h"
#include "connector/transport/HttpExecutor.h"

namespace VelmoraConnector {

// Uploads and downloads of images straight to and from the storage addresses the server
// hands out. The transfers go through `executor` and are polled by the host.
class ImageUploadUtils {
public:
    static constexpr const char* kFileField = "file";
    static constexpr const char* kFileContentType = "image/jpeg";

    // A multipart form POST to `url`: one text field per parameter in list order, then the
    // file field "file" with the image bytes, an empty file name and "image/jpeg". Throws
    // std::invalid_argument for a parameter without a key.
    static std::shared_ptr<ImageWebRequest> CreateProfileImageUpload(HttpExecutor& executor, const std::string& url,
                                                                     const List<KeyValue>& postParameters,
                                                                     const Bytes& profileImage);
    // The same with the address and fields a begin-upload answer handed out.
    static std::shared_ptr<ImageWebRequest> CreateImageUploadRequest(HttpExecutor& executor,
                                                                     const ImageUpload& imageUpload,
                                                                     const Bytes& profileImage);
    // A GET of `url`; with a cache key it asks "If-None-Match" so an unchanged image costs
    // only a 304.
    static std::shared_ptr<ImageWebRequest> CreateImageGet(HttpExecutor& executor, const std::string& url,
                                                           const std::optional<std::string>& cacheKey);
    // The result of a finished image GET. Throws std::invalid_argument while it is not done.
    static UserImageGetResult ParseDoneImageGet(ImageWebRequest& request);
};

}  // namespace VelmoraConnector
