/*
 * Runs the two-step upload of pictures: a begin call reserves an image id and hands out the form
 * fields for the POST, and a complete call turns the posted picture into an address. General
 * images and profile pictures share the same table and differ by kind, "image" or "avatar".
 * General images are completed by id; the profile picture is found by user and kind, and its
 * address is then put into the profile. Addresses start with the public base URL, so that must be
 * set before they are handed out.
 */
#include "apps/dev-server/handlers/ImageHandlers.h"

#include "apps/dev-server/handlers/AnswerRecords.h"
#include "apps/dev-server/handlers/JsonFields.h"
#include "apps/dev-server/protocol/ServerFailure.h"
#include "apps/dev-server/state/SecretHasher.h"

namespace DevServer {

ImageHandlers::ImageHandlers(StateStore& store, const PublicBaseUrl& baseUrl)
    : store_(store), baseUrl_(baseUrl), images_(store), profiles_(store) {}

void ImageHandlers::Register(Router& router) {
    router.Add("image/beginUpload", true, [this](const RequestContext& r) { return BeginUpload(r); });
    router.Add("image/completeUpload", true, [this](const RequestContext& r) { return CompleteUpload(r); });
    router.Add("image/listUploadedImages", true, [this](const RequestContext& r) { return ListUploaded(r); });
    router.Add("user/imageUpload", true, [this](const RequestContext& r) { return BeginUserImage(r); });
    router.Add("user/imageUploadComplete", true, [this](const RequestContext& r) { return CompleteUserImage(r); });
}

// The id names the image from here on, while the token goes out once, in the form fields. The
// table gets only the token's SHA-256, so whoever checks the POST must hash the token it carries
// before comparing.
std::pair<std::string, nlohmann::json> ImageHandlers::Begin(const RequestContext& request, const std::string& kind) {
    const std::string imageId = SecretHasher::RandomHex(16);
    const std::string token = SecretHasher::RandomHex(16);
    // False from the table means the upload was refused; throwing here keeps the client from
    // getting fields for an upload that was never recorded.
    if (!images_.Begin(imageId, request.UserId, kind, SecretHasher::Sha256Hex(token), request.NowMs)) {
        throw ServerFailure("too many uploads", "finish or abandon the uploads begun before");
    }
    return {imageId, nlohmann::json::array(
                         {{{"key", "imageId"}, {"value", imageId}}, {{"key", "uploadToken"}, {"value", token}}})};
}

// The path constants have no leading slash, so the base URL must end in one. Id ab12 gives the
// base followed by dev/images/ab12.
nlohmann::json ImageHandlers::Location(const std::string& imageId) const {
    return nlohmann::json{{"status", "OK"}, {"imageId", imageId}, {"url", baseUrl_.Get() + kImagePath + imageId}};
}

nlohmann::json ImageHandlers::BeginUpload(const RequestContext& request) {
    auto [imageId, fields] = Begin(request, "image");
    return nlohmann::json{{"status", "OK"},
                          {"url", baseUrl_.Get() + kUploadPath},
                          {"imageId", imageId},
                          {"postParameters", std::move(fields)}};
}

nlohmann::json ImageHandlers::CompleteUpload(const RequestContext& request) {
    const std::string imageId = JsonFields::String(JsonFields::Object(request.Body, "imageUpload"), "imageId");
    // The user id goes along with the image id, so the lookup is tied to the caller. An empty id
    // is turned away before the table is asked.
    if (imageId.empty() || !images_.Complete(imageId, request.UserId)) {
        throw ServerFailure("entity not found", "no uploaded image \"" + imageId + "\" of this user");
    }
    return Location(imageId);
}

nlohmann::json ImageHandlers::ListUploaded(const RequestContext& request) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& imageId : images_.Completed(request.UserId, "image")) {
        auto location = Location(imageId);
        // Location builds a complete answer with its own status; inside the list only the outer
        // object carries one.
        location.erase("status");
        list.push_back(std::move(location));
    }
    return nlohmann::json{{"status", "OK"}, {"imageLocation", std::move(list)}};
}

nlohmann::json ImageHandlers::BeginUserImage(const RequestContext& request) {
    // The kind must match the one CompleteUserImage searches for, or the picture would not be
    // found again. This answer calls the id "uploadId", where BeginUpload says "imageId".
    auto [imageId, fields] = Begin(request, "avatar");
    return nlohmann::json{{"status", "OK"},
                          {"uploadId", imageId},
                          {"url", baseUrl_.Get() + kUploadPath},
                          {"postParameters", std::move(fields)}};
}

nlohmann::json ImageHandlers::CompleteUserImage(const RequestContext& request) {
    // The call names no upload: the newest picture the user has posted is the one.
    const auto imageId = images_.NewestFilled(request.UserId, "avatar");
    if (!imageId || !images_.Complete(*imageId, request.UserId)) {
        throw ServerFailure("entity not found", "no profile picture was uploaded");
    }
    // Reached only after Complete succeeded, so a failed completion leaves the old avatar address
    // in place.
    profiles_.SetAvatarUrl(request.UserId, baseUrl_.Get() + kImagePath + *imageId);
    return AnswerRecords::Ok();
}

}  // namespace DevServer
