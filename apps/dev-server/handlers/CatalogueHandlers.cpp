/*
 * Builds the handler groups around one store, one push hub and one public base URL, and passes
 * routing, presence and shutdown on to them. Protocol calls are added through Register, plain HTTP
 * routes through Install. If an interval is set, a background thread also sweeps for users who
 * went offline; it runs from the constructor until Shutdown sets stopping_, and the destructor
 * joins it.
 */
#include "apps/dev-server/handlers/CatalogueHandlers.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include "apps/dev-server/handlers/ChatHandlers.h"
#include "apps/dev-server/handlers/CommerceHandlers.h"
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
    // ?1 stands for the same value wherever it occurs, so one Bind also fills both places in the
    // friendships statement.
    for (const char* sql : kStatements) SqlStatement(db, sql).Bind(1, userId).Run();
}

}  // namespace

// Members are built in declaration order, so baseUrl_ and push_ exist before the handlers that
// receive them.
CatalogueHandlers::CatalogueHandlers(StateStore& store, const CommerceCatalog& catalog, std::int32_t applicationId,
                                     Settings settings, Clock clock)
    : push_(settings.Push),
      poll_(std::make_unique<PushPollHandler>(push_)),
      users_(std::make_unique<UserHandlers>(store, settings.Users)),
      commerce_(std::make_unique<CommerceHandlers>(store, catalog, applicationId)),
      chat_(std::make_unique<ChatHandlers>(store, push_)),
      friends_(std::make_unique<FriendHandlers>(store, push_, settings.Friends, clock())),
      images_(std::make_unique<ImageHandlers>(store, baseUrl_)),
      shares_(std::make_unique<ShareHandlers>(store, baseUrl_)),
      imageEndpoints_(std::make_unique<ImageEndpoints>(store, settings.MaxImageBytes, clock)),
      clock_(clock) {
    store.AddForgetStep(ForgetServiceData);
    if (settings.OfflineSweep.count() > 0) {
        sweeper_ = std::thread([this, interval = settings.OfflineSweep] {
            std::unique_lock lock(sweepMutex_);
            // True only once stopping_ is set, so each timeout runs a sweep. With 1000 ms the
            // first comes after about a second, and a wake-up without the flag sweeps nothing.
            while (!sweepWake_.wait_for(lock, interval, [this] { return stopping_; })) {
                // Unlocked during the sweep, so Shutdown can set the flag without waiting for the
                // sweep to end.
                lock.unlock();
                try {
                    friends_->SweepOffline(clock_());
                } catch (const std::exception& e) {
                    // An exception leaving a thread function would end the process; logged here,
                    // the next interval tries again.
                    spdlog::error("offline sweep failed: {}", e.what());
                }
                lock.lock();
            }
        });
    }
}

CatalogueHandlers::~CatalogueHandlers() {
    Shutdown();
    // Not joinable when OfflineSweep is 0, as no thread was started. A thread still joinable at
    // its destruction would end the process.
    if (sweeper_.joinable()) sweeper_.join();
}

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

void CatalogueHandlers::PresenceUpdated(const UserRecord& before, std::int64_t nowMs) {
    friends_->PresenceUpdated(before, nowMs);
}

void CatalogueHandlers::Shutdown() {
    push_.Shutdown();
    {
        // Set under the mutex, so the sweeper cannot check the flag, miss the notify and sleep a
        // whole interval.
        std::lock_guard lock(sweepMutex_);
        stopping_ = true;
    }
    sweepWake_.notify_all();
}

nlohmann::json CatalogueHandlers::PushStats() const {
    return push_.Stats();
}

}  // namespace DevServer
