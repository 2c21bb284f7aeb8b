#include "apps/dev-server/handlers/CatalogueHandlers.h"

#include <httplib.h>

#include "apps/dev-server/handlers/ChatHandlers.h"
#include "apps/dev-server/handlers/CommerceHandlers.h"
#include "apps/dev-server/handlers/FriendHandlers.h"
#include "apps/dev-server/handlers/ImageHandlers.h"
#include "apps/dev-server/handlers/ShareHandlers.h"
#include "apps/dev-server/images/ImageEndpoints.h"
#include "apps/dev-server/push/PushPollHandler.h"
#include "apps/dev-server/state/SqlStatement.h"

namespace DevServer {
namespace {

// A carried-out data removal takes the user's data from the service tables too: profile,
// tokens, wallets, inventory, purchases, chat messages and memberships, friendships, images
// and the share link.
void ForgetServiceData(sqlite3* db, std::int64_t userId) {
    static const char* const kStatements[] = {
        "DELETE FROM user_profiles WHERE user_id = ?1", "DELETE FROM account_tokens WHERE user_id = ?1",
        "DELETE FROM wallets WHERE user_id = ?1",       "DELETE FROM inventory WHERE user_id = ?1",
        "DELETE FROM purchases WHERE user_id = ?1",     "DELETE FROM chat_messages WHERE sender_user_id = ?1",
        "DELETE FROM chat_members WHERE user_id = ?1",  "DELETE FROM friendships WHERE user_id = ?1 OR other_id = ?1",
        "DELETE FROM images WHERE user_id = ?1",        "DELETE FROM share_links WHERE user_id = ?1",
    };
    for (const char* sql : kStatements) SqlStatement(db, sql).Bind(1, userId).Run();
}

}  // namespace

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
      imageEndpoints_(std::make_unique<ImageEndpoints>(store, settings.MaxImageBytes, std::move(clock))) {
    store.AddForgetStep(ForgetServiceData);
}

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
