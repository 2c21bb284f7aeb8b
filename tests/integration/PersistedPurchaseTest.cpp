// A persisted purchase whose client goes away before the answer arrives is sent again by the
// next start, and the server books its receipt once.
#include <gtest/gtest.h>

#include "connector/records/User.h"
#include "connector/request/Request.h"
#include "tests/integration/support/ClientHarness.h"
#include "tests/integration/support/TestBackend.h"

namespace IntegrationTests {
namespace {

using namespace VelmoraConnector;

// Just the members of a purchase this test needs, under their wire keys.
class PurchasedProduct : public Response {
public:
    std::optional<std::string> name;

    template <class V>
    void Fields(V& v) {
        v("name", name);
    }
    VELMORA_RECORD(PurchasedProduct, Response)
};

class StorePurchase : public Request<User> {
public:
    std::shared_ptr<PurchasedProduct> product;
    std::optional<std::string> receipt;
    std::optional<std::string> receiptTransactionId;

    template <class V>
    void Fields(V& v) {
        v("product", product);
        v("receipt", receipt);
        v("receiptTransactionId", receiptTransactionId);
    }
    VELMORA_REQUEST(StorePurchase, Request<User>,
                    {.uri = "commerce/purchase", .description = "a store purchase", .persisted = true})
};

TEST(PersistedPurchase, AClientGoneBeforeTheAnswerIsBookedOnceAfterItsRestart) {
    TestBackend backend(nlohmann::json{
        {"commerce",
         {{"currencies", {{{"currency", 1}, {"startAmount", 100}}}},
          {"products",
           {{{"productId", 1}, {"name", "gems_500"}, {"walletAmount", {{"currency", 1}, {"amount", 500}}}}}}}}});
    backend.Start({"--delay-ms", "1500"});
    const auto registered = backend.Wire().Send("user/autoRegister", WireClient::Common(7, "1.0.0"));
    ASSERT_EQ(registered.Status, 200);
    const auto config =
        backend.WriteClientConfig({{"userId", registered.Body["userId"]}, {"session", registered.Body["session"]}});
    const auto storeDir = backend.Dir() / "store";

    {
        // The purchase is stored when queued; the client goes away while the server holds the answer.
        ClientHarness client(config, storeDir);
        StorePurchase purchase;
        purchase.product = std::make_shared<PurchasedProduct>();
        purchase.product->name = "gems_500";
        purchase.receipt = R"({"store":"test","payload":"opaque"})";
        purchase.receiptTransactionId = "order-1";
        bool answered = false;
        client.Queue().QueueRequest(purchase, [&](std::shared_ptr<User>, std::shared_ptr<Error>) { answered = true; });
        ASSERT_EQ(client.StoredRequests(), 1u);
        ASSERT_TRUE(client.PumpUntil([&] { return backend.Received("commerce/purchase") == 1; }));
        EXPECT_FALSE(answered);
    }

    ClientHarness restarted(config, storeDir);
    ASSERT_EQ(restarted.StoredRequests(), 1u);
    restarted.Queue().QueuePersistedRequests();
    ASSERT_TRUE(restarted.PumpUntil([&] { return restarted.StoredRequests() == 0; }));
    EXPECT_EQ(backend.Received("commerce/purchase"), 2);
    ASSERT_EQ(restarted.Transport().Attempts().size(), 1u);
    EXPECT_EQ(restarted.Transport().Attempts()[0]->Status, 200);

    auto balance =
        WireClient::Common(7, "1.0.0", registered.Body["userId"], registered.Body["session"].get<std::string>());
    balance["currency"] = "1";
    const auto wallet = backend.Wire().Send("commerce/getBalance", balance);
    ASSERT_EQ(wallet.Status, 200) << wallet.Body.dump();
    EXPECT_EQ(wallet.Body["amount"], 100 + 500) << "the receipt sent twice is booked once";

    ClientHarness third(config, storeDir);
    EXPECT_EQ(third.StoredRequests(), 0u) << "nothing is left for the next start";
}

}  // namespace
}  // namespace IntegrationTests
