#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/dev-server/handlers/PublicBaseUrl.h"
#include "apps/dev-server/routing/Router.h"
#include "apps/dev-server/state/ImageTable.h"
#include "apps/dev-server/state/ProfileTable.h"
#include "apps/dev-server/state/StateStore.h"

namespace DevServer {

// The protocol side of images: begin an upload (the storage address and the form fields to
// POST there), complete it, list a user's images; the same for the profile picture.
class ImageHandlers {
public:
    ImageHandlers(StateStore& store, const PublicBaseUrl& baseUrl);
    void Register(Router& router);

    static constexpr const char* kUploadPath = "dev/images/upload";
    static constexpr const char* kImagePath = "dev/images/";

private:
    nlohmann::json BeginUpload(const RequestContext& request);
    nlohmann::json CompleteUpload(const RequestContext& request);
    nlohmann::json ListUploaded(const RequestContext& request);
    nlohmann::json BeginUserImage(const RequestContext& request);
    nlohmann::json CompleteUserImage(const RequestContext& request);

    // A new upload of `kind`: its id and the form fields that authorise the POST.
    std::pair<std::string, nlohmann::json> Begin(const RequestContext& request, const std::string& kind);
    nlohmann::json Location(const std::string& imageId) const;

    StateStore& store_;
    const PublicBaseUrl& baseUrl_;
    ImageTable images_;
    ProfileTable profiles_;
};

}  // namespace DevServer
