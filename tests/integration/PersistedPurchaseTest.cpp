// A persisted purchase whose client goes away before the answer arrives is sent again by the
// next start, and the server books its receipt once.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include "connector/records/User.h"
#include "connector/request/catalogue/commerce/RequestPurchase.h"
#include "tests/integration/support/ChildProcess.h"
#include "tests/integration/support/CliRun.h"
#include "tests/integration/support/ClientHarness.h"
#include "tests/integration/support/TestBackend.h"

namespace IntegrationTests {
namespace {

using namespace VelmoraConnector;

// The numbers make the balance tell how often a purchase was booked: 100 means never, 100 + 500 =
// 600 once, and 1100 twice.
nlohmann::json Commerce() {
    return {
        {"currencies", {{{"currency", 1}, {"startAmount", 100}}}},
        {"products", {{{"productId", 1}, {"name", "gems_500"}, {"walletAmount", {{"currency", 1}, {"amount", 500}}}}}}};
}

// A logged-in client config against the running backend.
std::filesystem::path LoggedIn(TestBackend& backend, nlohmann::json& user) {
    // Registers directly over the wire, not through the client under test. The id and session go
    // into `user`, which Balance needs later, and into the config file whose path is returned.
    const auto registered = backend.Wire().Send("user/autoRegister", WireClient::Common(7, "1.0.0"));
    // Throws because gtest's ASSERT macros work only in functions that return void.
    if (registered.Status != 200) throw std::runtime_error("registration failed: " + registered.Body.dump());
    user = {{"userId", registered.Body["userId"]}, {"session", registered.Body["session"]}};
    return backend.WriteClientConfig(user);
}

// Asks the server itself, so the result does not depend on any state the client keeps.
std::int64_t Balance(TestBackend& backend, const nlohmann::json& user) {
    auto request = WireClient::Common(7, "1.0.0", user["userId"], user["session"].get<std::string>());
    request["currency"] = "1";
    const auto wallet = backend.Wire().Send("commerce/getBalance", request);
    if (wallet.Status != 200) throw std::runtime_error("no balance: " + wallet.Body.dump());
    return wallet.Body["amount"];
}

// The receipts the server keeps, read from its database file.
std::vector<std::string> StoredReceipts(const std::filesystem::path& database) {
    std::vector<std::string> receipts;
    sqlite3* db = nullptr;
    // Opened read-only because the server is still running on this file. If opening or preparing
    // fails, the list stays empty and the caller's comparison fails.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT receipt FROM purchases ORDER BY purchase_id", -1, &query, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(query) == SQLITE_ROW) {
                // Reading the bytes with their length keeps the receipt exact, even with a zero
                // byte inside. A NULL or empty column gives a null pointer and length 0, which
                // becomes an empty string.
                const auto* text = static_cast<const char*>(sqlite3_column_blob(query, 0));
                receipts.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(query, 0)));
            }
        }
        // Finalizing a null statement does nothing, so this also covers a failed prepare. The
        // close below is needed after a failed open too, since SQLite usually hands out a handle
        // even then.
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return receipts;
}

// Parses without exceptions, so bad output becomes a failed check that shows both streams. The
// caller then gets a discarded value.
nlohmann::json Parsed(const ChildProcess::Result& result) {
    auto json = nlohmann::json::parse(result.Out, nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << "stdout is not JSON: " << result.Out << "\nstderr: " << result.Err;
    return json;
}

TEST(PersistedPurchase, AClientGoneBeforeTheAnswerIsBookedOnceAfterItsRestart) {
    TestBackend backend(nlohmann::json{
        {"commerce",
         {{"currencies", {{{"currency", 1}, {"startAmount", 100}}}},
          {"products",
           {{{"productId", 1}, {"name", "gems_500"}, {"walletAmount", {{"currency", 1}, {"amount", 500}}}}}}}}});
    // The delay opens a gap between the arrival of a request and its answer, and the client has to
    // disappear within it.
    backend.Start({"--delay-ms", "1500"});
    const auto registered = backend.Wire().Send("user/autoRegister", WireClient::Common(7, "1.0.0"));
    ASSERT_EQ(registered.Status, 200);
    const auto config =
        backend.WriteClientConfig({{"userId", registered.Body["userId"]}, {"session", registered.Body["session"]}});
    const auto storeDir = backend.Dir() / "store";

    {
        // The purchase is stored when queued; the client goes away while the server holds the answer.
        ClientHarness client(config, storeDir);
        RequestPurchase purchase;
        purchase.product = std::make_shared<CommerceProduct>();
        purchase.product->name = "gems_500";
        purchase.receipt = R"({"store":"test","payload":"opaque"})";
        purchase.receiptTransactionId = "order-1";
        bool answered = false;
        client.Queue().QueueRequest(purchase, [&](std::shared_ptr<User>, std::shared_ptr<Error>) { answered = true; });
        ASSERT_EQ(client.StoredRequests(), 1u);
        // Pumping stops as soon as the server has counted the request, well before the 1500 ms are
        // over.
        ASSERT_TRUE(client.PumpUntil([&] { return backend.Received("commerce/purchase") == 1; }));
        // If the answer had come already, the stored request could be gone and the restart would
        // have nothing to resend.
        EXPECT_FALSE(answered);
    }

    // The same config and store directory make this the same user's next start, which finds the
    // request left by the destroyed client.
    ClientHarness restarted(config, storeDir);
    ASSERT_EQ(restarted.StoredRequests(), 1u);
    // Loading the store does not send anything by itself; this call puts the stored requests into
    // the queue.
    restarted.Queue().QueuePersistedRequests();
    ASSERT_TRUE(restarted.PumpUntil([&] { return restarted.StoredRequests() == 0; }));
    // The server saw the original and the repeat. The new client's own transport made just one
    // attempt, so the repeat was not retried.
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

TEST(PersistedPurchase, AKilledConnectorCliPurchaseIsSentAgainAndBookedOnce) {
    TestBackend backend(nlohmann::json{{"commerce", Commerce()}});
    backend.Start({"--delay-ms", "1500"});
    nlohmann::json user;
    const auto config = LoggedIn(backend, user);
    const std::string store = (backend.Dir() / "store").string();
    const std::string receipt = R"({"store":"test","payload":"opaque \u00e9"})";

    {
        // dump() turns the receipt into a quoted JSON string with its quotes and backslashes
        // escaped, so that parsing the value gives back the original text.
        ChildProcess client({CliBinary(), "--config", config.string(), "--store-dir", store, "send", "RequestPurchase",
                             "--set", "product.name=gems_500", "--set", "receipt=" + nlohmann::json(receipt).dump(),
                             "--set", "receiptTransactionId=order-7"},
                            backend.Dir() / "killed-client.log");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (backend.Received("commerce/purchase") == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_EQ(backend.Received("commerce/purchase"), 1);
        // SIGKILL cannot be caught, so the client gets no chance to save anything now; the request
        // must already be in the store. Wait reports 128 + 9 = 137.
        client.Signal(SIGKILL);
        ASSERT_EQ(client.Wait(std::chrono::seconds(5)), 128 + SIGKILL);
    }
    // 100 + 500: the purchase counts although its answer never reached the client, so the repeat
    // below is a true duplicate.
    EXPECT_EQ(Balance(backend, user), 600) << "the server booked it before the client died";

    const auto listed = RunCli(config, {"--store-dir", store, "persisted", "list"});
    ASSERT_EQ(listed.ExitCode, 0) << listed.Err;
    const auto stored = Parsed(listed);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["URI"], "commerce/purchase");
    EXPECT_EQ(stored[0]["Json"]["receipt"], receipt) << "the receipt is kept as given";

    const auto sent = RunCli(config, {"--store-dir", store, "persisted", "send"});
    ASSERT_EQ(sent.ExitCode, 0) << sent.Err;
    EXPECT_EQ(Parsed(sent), (nlohmann::json{{"answered", 1}, {"remaining", 0}}));
    EXPECT_EQ(backend.Received("commerce/purchase"), 2);
    EXPECT_EQ(Balance(backend, user), 600) << "sent twice, booked once";
    // The balance alone could hide a second row without credit; the table must hold exactly one
    // receipt.
    EXPECT_EQ(StoredReceipts(backend.Dir() / "state.db"), std::vector<std::string>{receipt})
        << "one purchase, its receipt stored as given";

    // Another send finds an empty store: nothing is answered, and the server's count stays at 2.
    const auto again = RunCli(config, {"--store-dir", store, "persisted", "send"});
    ASSERT_EQ(again.ExitCode, 0) << again.Err;
    EXPECT_EQ(Parsed(again), (nlohmann::json{{"answered", 0}, {"remaining", 0}}));
    EXPECT_EQ(backend.Received("commerce/purchase"), 2);
}

}  // namespace
}  // namespace IntegrationTests
