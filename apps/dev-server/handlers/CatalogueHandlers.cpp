#include "apps/dev-server/handlers/CatalogueHandlers.h"

#include <httplib.h>

#include "apps/dev-server/handlers/ChatHandlers.h"
#include "apps/dev-server/handlers/CommerceHandlers.h"
#include "apps/dev-server/handlers/FriendHandlers.h"
#include "apps/dev-server/handlers/ImageHandlers.h"
#include "apps/dev-server/handlers/ShareHandlers.h"
#include "apps/dev-server/images/ImageEndpoints.h"
#include "apps/dev-server/push/PushPollHandler.h"

namespace DevServer {

CatalogueHandlers::CatalogueHandlers(StateStore& store, const CommerceCatalog& catalog, std::int32_t applicationId,
                                     Settings settings, Clock clock)
    : push_(settings.Push),
      poll_(std::make_unique<PushPollHandler>(push_)),
      users_(std::make_unique<UserHandlers>(store, settings.Users)),
      commerce_(std::make_unique<CommerceHandlers>(store, catalog, applicationId)),
      chat_(std::make_unique<ChatHandlers>(store, push_)),
      friends_(std::make_unique<FriendHandlers>(store, push_)),
      images_(std::make_unique<ImageHandlers>(store, baseUrl_)),
      shares_(std::make_unique<ShareHandlers>(store, baseUrl_)),
      imageEndpoints_(std::make_unique<ImageEndpoints>(store, settings.MaxImageBytes, std::move(clock))) {}

CatalogueHandlers::~CatalogueHandlers() = default;

void CatalogueHandlers::Register(Router& router) {
    poll_->Register(router);
    users_->Register(router);
    commerce_->Register(router);
    chat_->Register(router);
    friends_->Register(router);
    images_->Register(router);
    shares_->Register(router);
}

void CatalogueHandlers::Install(httplib::Server& server) {
    imageEndpoints_->Install(server);
    shares_->Install(server);
}

void CatalogueHandlers::PresenceChanged(std::int64_t userId) {
    friends_->PresenceChanged(userId);
}

void CatalogueHandlers::Shutdown() {
    push_.Shutdown();
}

nlohmann::json CatalogueHandlers::PushStats() const {
    return push_.Stats();
}

}  // namespace DevServer
