#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/dev-server/config/CommerceCatalog.h"
#include "apps/dev-server/handlers/PublicBaseUrl.h"
#include "apps/dev-server/handlers/UserHandlers.h"
#include "apps/dev-server/push/PushHub.h"
#include "apps/dev-server/routing/Router.h"
#include "apps/dev-server/state/StateStore.h"

namespace httplib {
class Server;
}

namespace DevServer {

class ChatHandlers;
class CommerceHandlers;
class FriendHandlers;
class ImageEndpoints;
class ImageHandlers;
class PushPollHandler;
class ShareHandlers;

// The service's calls beyond login, settings and privacy (users, commerce, chat, friends,
// images, sharing), the push stand-in and the storage addresses, built and wired as one.
class CatalogueHandlers {
public:
    struct Settings {
        PushHub::Settings Push;
        UserHandlers::Settings Users;
        std::size_t MaxImageBytes = 512 * 1024;
    };
    using Clock = std::function<std::int64_t()>;

    CatalogueHandlers(StateStore& store, const CommerceCatalog& catalog, std::int32_t applicationId, Settings settings,
                      Clock clock);
    ~CatalogueHandlers();

    void Register(Router& router);
    // The plain HTTP routes (uploads, image downloads, share links); before any catch-all.
    void Install(httplib::Server& server);
    void SetPublicBaseUrl(const std::string& url) { baseUrl_.Set(url); }
    // A user's presence changed: tells its friends.
    void PresenceChanged(std::int64_t userId);
    // Ends the long polls that are waiting.
    void Shutdown();
    nlohmann::json PushStats() const;

private:
    PublicBaseUrl baseUrl_;
    PushHub push_;
    std::unique_ptr<PushPollHandler> poll_;
    std::unique_ptr<UserHandlers> users_;
    std::unique_ptr<CommerceHandlers> commerce_;
    std::unique_ptr<ChatHandlers> chat_;
    std::unique_ptr<FriendHandlers> friends_;
    std::unique_ptr<ImageHandlers> images_;
    std::unique_ptr<ShareHandlers> shares_;
    std::unique_ptr<ImageEndpoints> imageEndpoints_;
};

}  // namespace DevServer
