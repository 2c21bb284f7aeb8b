/*
 * Starts image transfers on the HttpExecutor and turns a finished download into a
 * UserImageGetResult. The creating methods wrap the executor's response in an ImageWebRequest,
 * which the host polls until it is done and, for a GET, then passes to ParseDoneImageGet. The
 * CacheKey of one result, given to the next CreateImageGet, is what lets the server answer 304.
 */
#include "connector/image/ImageUploadUtils.h"

#include <stdexcept>

#include "connector/image/ImageDecoder.h"

namespace VelmoraConnector {

std::shared_ptr<ImageWebRequest> ImageUploadUtils::CreateProfileImageUpload(HttpExecutor& executor,
                                                                            const std::string& url,
                                                                            const List<KeyValue>& postParameters,
                                                                            const Bytes& profileImage) {
    FormParts parts;
    // A null list gives a form with the file alone. A null value is sent as empty text, but a null
    // parameter or key throws before any request is started.
    if (postParameters) {
        parts.reserve(postParameters->size() + 1);
        for (const auto& parameter : *postParameters) {
            if (!parameter || !parameter->key) throw std::invalid_argument("an upload parameter has no key");
            parts.push_back(FormPart::Text(*parameter->key, parameter->value.value_or("")));
        }
    }
    parts.push_back(FormPart::File(kFileField, profileImage, "", kFileContentType));
    return std::make_shared<ImageWebRequest>("POST", url, executor.PostForm(url, parts, {}));
}

std::shared_ptr<ImageWebRequest> ImageUploadUtils::CreateImageUploadRequest(HttpExecutor& executor,
                                                                            const ImageUpload& imageUpload,
                                                                            const Bytes& profileImage) {
    // A missing address is passed on as an empty string, not refused here.
    return CreateProfileImageUpload(executor, imageUpload.url.value_or(""), imageUpload.postParameters, profileImage);
}

std::shared_ptr<ImageWebRequest> ImageUploadUtils::CreateImageGet(HttpExecutor& executor, const std::string& url,
                                                                  const std::optional<std::string>& cacheKey) {
    HttpHeaders headers;
    // Presence decides, not content: an empty but present key still sends the header.
    if (cacheKey) headers.emplace_back("If-None-Match", *cacheKey);
    return std::make_shared<ImageWebRequest>("GET", url, executor.Get(url, headers));
}

UserImageGetResult ImageUploadUtils::ParseDoneImageGet(ImageWebRequest& request) {
    using Status = UserImageGetResult::ResultStatus;
    // Asking too early is the caller's mistake and throws; failures of the transfer or of the
    // picture are reported in the result instead.
    if (!request.Done()) throw std::invalid_argument("the supplied www is not done: " + request.ToString());
    HttpResponse& response = request.Response();
    UserImageGetResult result;
    if (response.Error()) {
        result.Status = Status::ERROR;
        result.ErrorMessage = "request object had an error: " + response.ErrorMessage();
        return result;
    }
    const std::int32_t status = response.Status();
    // No picture comes with this status, so ProfileImage stays null and the host goes on using the
    // copy it holds.
    if (status == 304) {
        result.Status = Status::NOT_MODIFIED;
        result.CacheKey = response.GetHeader("ETag");
        return result;
    }
    if (status == 200) {
        // A body that is no picture (cut short, or something else entirely) is not a found
        // image; its ETag is withheld so the host does not keep a key for an image it lacks
        // and then get 304s for it ever after.
        ImageDecoder::Result decoded = ImageDecoder::Decode(response.Body());
        if (!decoded.Image) {
            result.Status = Status::ERROR;
            result.ErrorMessage = "the downloaded image could not be read: " + decoded.Error;
            return result;
        }
        result.Status = Status::FOUND;
        result.ProfileImage = std::move(decoded.Image);
        result.CacheKey = response.GetHeader("ETag");
        return result;
    }
    // 404 gives NOT_FOUND; whatever else gets here, such as 500 or 204, gives ERROR. CacheKey
    // stays unset in both cases.
    result.Status = status == 404 ? Status::NOT_FOUND : Status::ERROR;
    result.ErrorMessage = "status code " + std::to_string(status) + " returned";
    return result;
}

}  // namespace VelmoraConnector
