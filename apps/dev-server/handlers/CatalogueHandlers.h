#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "apps/dev-server/config/CommerceCatalog.h"
#include "apps/dev-server/handlers/FriendHandlers.h"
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
        FriendHandlers::Settings Friends;
        std::size_t MaxImageBytes = 512 * 1024;
        // How often users whose online time ran out are looked for; 0: never.
        std::chrono::milliseconds OfflineSweep{1000};
    };
    using Clock = std::function<std::int64_t()>;

    CatalogueHandlers(StateStore& store, const CommerceCatalog& catalog, std::int32_t applicationId, Settings settings,
                      Clock clock);
    ~CatalogueHandlers();

    void Register(Router& router);
    // The plain HTTP routes (uploads, image downloads, share links); before any catch-all.
    void Install(httplib::Server& server);
    void SetPublicBaseUrl(const std::string& url) { baseUrl_.Set(url); }
    // A user's presence was updated (see AccountHandlers::OnPresenceUpdated).
    void PresenceUpdated(const UserRecord& before, std::int64_t nowMs);
    // Ends the long polls that are waiting and the offline sweeps.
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

    Clock clock_;
    std::mutex sweepMutex_;
    std::condition_variable sweepWake_;
    bool stopping_ = false;
    std::thread sweeper_;
};

}  // namespace DevServer
