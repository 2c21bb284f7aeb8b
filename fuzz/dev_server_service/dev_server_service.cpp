// dev-server's service calls fed hostile request bodies: the first byte picks the call, the
// rest is the decrypted request as a client could send it. A refusal (ServerFailure) is a
// fine answer; any other exception, crash or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/dev-server/config/CommerceCatalog.h"
#include "apps/dev-server/handlers/CatalogueHandlers.h"
#include "apps/dev-server/protocol/ServerFailure.h"
#include "apps/dev-server/routing/Router.h"
#include "apps/dev-server/state/StateStore.h"

namespace {

// Each entry must have a route registered by CatalogueHandlers; one without a route aborts the run
// when it is picked.
const char* const kUris[] = {
    "dev/push/poll",
    "user/register",
    "user/resetPassword",
    "user/readUserWithAccountToken",
    "user/generateAccountToken",
    "user/registerPushId",
    "user/readOtherUser",
    "user/readUsers",
    "commerce/readDetails",
    "commerce/getBalance",
    "commerce/getMultipleBalances",
    "commerce/purchase",
    "commerce/purchase2",
    "commerce/purchaseAndConsumeBundleProduct",
    "commerce/consumeProduct",
    "commerce/consumeBundleProduct",
    "commerce/consumeProductBatch",
    "commerce/exchangeRate",
    "commerce/syncWallets",
    "crosspromo/purchaseHistory",
    "chatthread/getAllMyChatThreads",
    "chatthread/getChatThread",
    "chatthread/startNewChatThread",
    "chatthread/sendMessageToThread",
    "friends/inviteFriend",
    "friends/acceptInvite",
    "friends/declineInvite",
    "friends/terminateFriendship",
    "friends/listFriends",
    "friends/checkOnlineStatus",
    "image/beginUpload",
    "image/completeUpload",
    "image/listUploadedImages",
    "user/imageUpload",
    "user/imageUploadComplete",
    "sharethelove/createLink",
    "sharethelove/installCount",
};
constexpr std::size_t kUriCount = sizeof(kUris) / sizeof(kUris[0]);

// A store in memory, a small catalogue and two users, kept across inputs, so purchases, threads or
// friendships made by one input are there for the next.
struct World {
    World() : store(":memory:") {
        // Holds one product of each shape: a pack that fills a wallet, an item with prices to buy
        // and sell, and a bundle whose contents name the other two. Currency 2 leaves out its
        // start amount.
        catalog = DevServer::CommerceCatalog::FromJson(nlohmann::json::parse(R"({
          "currencies": [{"currency": 1, "startAmount": 100}, {"currency": 2}],
          "exchangeRates": {"EUR": 0.5},
          "products": [
            {"productId": 10, "name": "pack", "walletAmount": {"currency": 1, "amount": 500}},
            {"productId": 11, "name": "item", "prices": [{"currency": 1, "amount": 40}],
             "sellPrices": [{"currency": 2, "amount": 7}]},
            {"productId": 13, "name": "bundle", "contents": [{"name": "item", "count": 2}, {"name": "pack", "count": 1}]}
          ]
        })"));
        DevServer::CatalogueHandlers::Settings settings;
        // No waiting, so a push poll does not hold up the run.
        settings.Push.MaxWait = std::chrono::milliseconds(0);
        settings.OfflineSweep = std::chrono::milliseconds(0);
        // The clock always gives kNow, the same time that each request context carries, so
        // outcomes do not depend on when the run takes place.
        handlers = std::make_unique<DevServer::CatalogueHandlers>(store, catalog, 7, settings, [] { return kNow; });
        handlers->Register(router);
        for (const char* name : {"first", "second"}) {
            DevServer::UserRecord user;
            user.Username = name;
            user.DeviceId = "device";
            store.CreateUser(user, kNow);
        }
    }

    static constexpr std::int64_t kNow = 1'700'000'000'000;
    DevServer::StateStore store;
    DevServer::CommerceCatalog catalog;
    DevServer::Router router;
    // Declared last and so destroyed first, while the store, catalogue and router it was set up
    // with still exist.
    std::unique_ptr<DevServer::CatalogueHandlers> handlers;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first call, even when that input is empty.
    static World world;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto body = nlohmann::json::parse(text, nullptr, false);
    if (body.is_discarded()) return 0;

    // Tested before the modulo below, which would turn 255 into index 33, an ordinary call. It
    // also comes before the object check, so the catalogue reader sees arrays and plain values
    // too.
    if (data[0] == 0xFF) {  // the product list of the config file
        try {
            // Only a runtime_error counts as a refusal. The JSON library's own exceptions do not
            // derive from it, so a type error that slips through the reader ends the run.
            DevServer::CommerceCatalog::FromJson(body);
        } catch (const std::runtime_error&) {}
        return 0;
    }
    if (!body.is_object()) return 0;  // the pipeline refuses anything else first
    const char* uri = kUris[data[0] % kUriCount];
    const auto* route = world.router.Find(uri);
    if (route == nullptr) std::abort();
    // The byte picks both the call and the user id. With 37 calls, byte 3 gives index 3 as user 1,
    // byte 40 gives index 3 as user 2, and byte 77 gives user 1 again.
    const DevServer::RequestContext context{uri, body, static_cast<std::int64_t>(1 + (data[0] / kUriCount) % 2), "",
                                            World::kNow};
    try {
        // Dumping is part of the check: it throws on strings that are not valid UTF-8, and the
        // handler for other exceptions below then aborts.
        route->Handle(context).dump();  // the answer must also serialise
    } catch (const DevServer::ServerFailure&) {
    } catch (const std::exception& e) {
        std::cerr << uri << " threw: " << e.what() << "\n";
        std::abort();
    }
    return 0;
}
