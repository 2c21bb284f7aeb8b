// The dev server's service calls (accounts, users, commerce, chat, friends, images, sharing)
// and its push stand-in, driven over HTTPS by the hand-written protocol client.
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include "tests/integration/support/TestBackend.h"

namespace IntegrationTests {
namespace {

// Every request built in this fixture passes App and Version to WireClient::Common.
constexpr int App = 7;  // applicationId of the test config
const std::string Version = "1.0.0";

// What later calls need to act as an account. Tests build it with braces in field order, {id,
// session, password}, and leave Password empty where no later step uses it.
struct Login {
    std::int64_t UserId = 0;
    std::string Session;
    std::string Password;
};

// Two currencies, a currency pack, two items (one with a sell price) and a bundle.
nlohmann::json Commerce() {
    // The amounts are picked so that tests can tell results apart: currency 1 starts at 100 and
    // slow_motion costs 40, so two are affordable from a fresh wallet and three are not. The 1000
    // for skin_red stays out of reach even after a gems_500 purchase. Currency 2 names no
    // startAmount and is expected to begin at 0. Changing a number here changes the expected sums
    // in the commerce, wallet and data removal tests.
    return nlohmann::json::parse(R"({
      "currencies": [{"currency": 1, "startAmount": 100}, {"currency": 2}],
      "exchangeRates": {"EUR": 0.5},
      "products": [
        {"productId": 10, "name": "gems_500", "type": 1, "walletAmount": {"currency": 1, "amount": 500}},
        {"productId": 11, "name": "slow_motion", "prices": [{"currency": 1, "amount": 40}],
         "sellPrices": [{"currency": 2, "amount": 7}]},
        {"productId": 12, "name": "skin_red", "prices": [{"currency": 1, "amount": 1000}]},
        {"productId": 13, "name": "starter", "type": 2,
         "contents": [{"name": "slow_motion", "count": 2}, {"name": "gems_500", "count": 1}]}
      ],
      "offers": [{"campaignKey": "spring:2", "productNames": ["starter"], "availableItems": 3}]
    })");
}

class DevServerServiceTest : public ::testing::Test {
protected:
    // Hands over the configuration only. The server is not running until a test calls Start, which
    // lets each test choose its own command line options.
    DevServerServiceTest() : backend(nlohmann::json{{"commerce", Commerce()}}) {}

    // The client is built after the backend has started, and anew on each call, so a test may stop
    // the backend and call Start again with other options. Logins taken before such a restart are
    // used after it, so the tests rely on accounts and sessions outliving Stop.
    void Start(const std::vector<std::string>& arguments = {}) {
        backend.Start(arguments);
        wire = std::make_unique<WireClient>(backend.Wire());
    }

    // Creates a fresh account without a username. An empty deviceId goes out as JSON null rather
    // than as an empty string, so such accounts name no device. The check is an EXPECT because
    // gtest's ASSERT macros only work in functions returning void; after a failure the caller gets
    // whatever the body held, with 0 or empty strings for missing keys.
    Login Register(const std::string& deviceId = "") {
        auto request = WireClient::Common(App, Version);
        request["user"] = {{"deviceId", deviceId.empty() ? nlohmann::json(nullptr) : nlohmann::json(deviceId)}};
        const auto reply = wire->Send("user/autoRegister", request);
        EXPECT_EQ(reply.Status, 200) << reply.Body.dump();
        return {reply.Body.value("userId", std::int64_t{0}), reply.Body.value("session", ""),
                reply.Body.value("password", "")};
    }

    // Sends a call as the given user. The fields are merged into the top level of the request
    // after the common ones, so a field with the same key replaces the common value. The default
    // argument is a JSON null, whose begin equals its end, so the loop does nothing; any other
    // value must be an object, because it.key() throws on arrays.
    WireClient::Reply As(const Login& login, const std::string& uri, const nlohmann::json& fields = {}) {
        auto request = WireClient::Common(App, Version, login.UserId, login.Session);
        for (auto it = fields.begin(); it != fields.end(); ++it) request[it.key()] = it.value();
        return wire->Send(uri, request);
    }
    // The answer of a call that must succeed.
    nlohmann::json Ok(const Login& login, const std::string& uri, const nlohmann::json& fields = {}) {
        // A wrong status is recorded as a failure but does not stop the test, and the body is
        // returned all the same. Callers that index deeper into it use ASSERT on sizes first where
        // a missing element would matter.
        const auto reply = As(login, uri, fields);
        EXPECT_EQ(reply.Status, 200) << uri << ": " << reply.Body.dump();
        return reply.Body;
    }
    // The server message of a call that must fail.
    std::string Refusal(const Login& login, const std::string& uri, const nlohmann::json& fields = {}) {
        // Refusals are expected as status 500 with the reason in "message", so tests tell them
        // apart by that text alone. A body without a message gives an empty string, which matches
        // none of the expected reasons.
        const auto reply = As(login, uri, fields);
        EXPECT_EQ(reply.Status, 500) << uri << ": " << reply.Body.dump();
        return reply.Body.value("message", "");
    }
    // Like As, but the common part carries no user id or session. Registration, login and account
    // token reads go through here, as does a password reset asked by someone who is not logged in.
    WireClient::Reply Anonymous(const std::string& uri, const nlohmann::json& fields) {
        auto request = WireClient::Common(App, Version);
        for (auto it = fields.begin(); it != fields.end(); ++it) request[it.key()] = it.value();
        return wire->Send(uri, request);
    }

    // The observable paths of the user's queued pushes, checking each message's shape.
    std::vector<std::string> Pushes(const Login& login, std::int64_t waitMillis = 0) {
        // Polling removes what it returns, so a test can also call this just to empty a queue
        // before the step it wants to observe. With a waitMillis above 0 the server may hold the
        // request until a push arrives or the time is up.
        const auto answer = Ok(login, "dev/push/poll", {{"waitMillis", waitMillis}});
        std::vector<std::string> paths;
        for (const auto& message : answer["messages"]) {
            // Exactly three string keys are allowed, the three checked below, so an additional key
            // in the envelope fails here.
            EXPECT_EQ(message.size(), 3u) << message.dump();
            EXPECT_EQ(message["velmora.type"], "velmora.client.push");
            EXPECT_EQ(message["velmora.client.push.type"], "NOTIFY_OBSERVABLE");
            // The payload is JSON text inside a JSON string and has to be parsed a second time.
            // The type is repeated inside it and must agree with the envelope.
            const auto payload = nlohmann::json::parse(message["velmora.client.push.payload"].get<std::string>());
            EXPECT_EQ(payload["type"], "NOTIFY_OBSERVABLE");
            paths.push_back(payload["observablePath"]);
        }
        return paths;
    }

    std::unique_ptr<httplib::SSLClient> Https() {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", backend.Server().Port());
        client->set_ca_cert_path(backend.CaFile().c_str());
        client->enable_server_certificate_verification(true);
        client->set_connection_timeout(std::chrono::seconds(5));
        client->set_read_timeout(std::chrono::seconds(10));
        return client;
    }
    // The path part of a URL this server handed out.
    std::string PathOf(const std::string& url) {
        // rfind with start position 0 can only match at the beginning, which makes it a prefix
        // test. The slash is put back by hand because the base is taken to end with one: cutting
        // it off turns base + "dev/x" into "/dev/x". The check only records a failure, and substr
        // throws if the URL is shorter than the base.
        const std::string base = backend.Server().BaseUrl();
        EXPECT_EQ(url.rfind(base, 0), 0u) << url;
        return "/" + url.substr(base.size());
    }

    // Members are destroyed in reverse order, so the client declared second goes away before the
    // backend it talks to. Keep this order.
    TestBackend backend;
    // Null until Start has run; the request helpers dereference it without a check.
    std::unique_ptr<WireClient> wire;
};

// Every URI of the request catalogue reaches a handler: with no own fields a call may be
// refused for what it lacks, but never as an unknown request or an internal error.
// Rows of the server's events table, read from its database file beside the running server.
std::int64_t EventRows(const std::filesystem::path& database) {
    sqlite3* db = nullptr;
    std::int64_t rows = -1;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* count = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM events", -1, &count, nullptr) == SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW)
            rows = sqlite3_column_int64(count, 0);
        sqlite3_finalize(count);
    }
    sqlite3_close(db);
    return rows;
}

TEST_F(DevServerServiceTest, AnAnswerTakingLongerThanTheRequestDeadlineStillArrives) {
    // Every answer comes after 1.5 s, past the 1 s a connection has to deliver its request.
    Start({"--request-timeout", "1", "--delay-ms", "1500"});
    EXPECT_NE(Register().UserId, 0);
}

TEST_F(DevServerServiceTest, ALargeEventsBatchIsAnsweredAndBookedOnce) {
    Start({"--request-timeout", "2"});
    const Login user = Register();
    ASSERT_NE(user.UserId, 0);
    nlohmann::json events = nlohmann::json::array();
    for (int i = 0; i < 60000; ++i) events.push_back("GuiShown");
    const nlohmann::json batch{{"header", "centre"}, {"events", events}};
    const auto database = backend.Dir() / "state.db";

    const auto first = As(user, "game/common/events", batch);
    EXPECT_EQ(first.Status, 200) << first.RawBody;
    EXPECT_EQ(EventRows(database), 60000);
    // The same batch again, signed anew, as the queue resends one whose answer it lost.
    const auto again = As(user, "game/common/events", batch);
    EXPECT_EQ(again.Status, 200) << again.RawBody;
    EXPECT_EQ(EventRows(database), 60000);
    // Another batch is booked.
    EXPECT_EQ(As(user, "game/common/events", {{"header", "centre"}, {"events", {"GuiLeft"}}}).Status, 200);
    EXPECT_EQ(EventRows(database), 60001);
}

// Every URI of the request catalogue reaches a handler: with no own fields a call may be
// refused for what it lacks, but never as an unknown request or an internal error.
TEST_F(DevServerServiceTest, EveryCatalogueUriIsServed) {
    Start();
    const Login login = Register();
    // Kept by hand: a URI added to the catalogue is covered only once it is listed here too.
    const std::vector<std::string> uris = {"chatthread/getAllMyChatThreads",
                                           "chatthread/getChatThread",
                                           "chatthread/sendMessageToThread",
                                           "chatthread/startNewChatThread",
                                           "commerce/consumeBundleProduct",
                                           "commerce/consumeProduct",
                                           "commerce/consumeProductBatch",
                                           "commerce/exchangeRate",
                                           "commerce/getBalance",
                                           "commerce/getMultipleBalances",
                                           "commerce/purchase",
                                           "commerce/purchase2",
                                           "commerce/purchaseAndConsumeBundleProduct",
                                           "commerce/readDetails",
                                           "commerce/syncWallets",
                                           "crosspromo/purchaseHistory",
                                           "friends/acceptInvite",
                                           "friends/checkOnlineStatus",
                                           "friends/declineInvite",
                                           "friends/inviteFriend",
                                           "friends/listFriends",
                                           "friends/terminateFriendship",
                                           "game/common/events",
                                           "game/common/registerCustomEvent",
                                           "game/common/settings",
                                           "image/beginUpload",
                                           "image/completeUpload",
                                           "image/listUploadedImages",
                                           "privacy/acceptTermsOfService",
                                           "privacy/cancelDataRemoval",
                                           "privacy/getPrivacyRequestStatus",
                                           "privacy/requestDataDump",
                                           "privacy/requestDataRemoval",
                                           "sharethelove/createLink",
                                           "sharethelove/installCount",
                                           "user/autoRegister",
                                           "user/device",
                                           "user/generateAccountToken",
                                           "user/imageUpload",
                                           "user/imageUploadComplete",
                                           "user/login",
                                           "user/readOtherUser",
                                           "user/readUserWithAccountToken",
                                           "user/readUsers",
                                           "user/register",
                                           "user/registerPushId",
                                           "user/resetPassword",
                                           "user/updateOnlinePresence",
                                           "user/updateUser",
                                           "user/updateUsername",
                                           "userstate/readUserState2",
                                           "userstate/writeUserState2"};
    // All calls share one login and run in list order, so an earlier one, such as a removal
    // request, may change what a later one finds. That is why either status is accepted and only
    // the two messages below are ruled out.
    for (const auto& uri : uris) {
        SCOPED_TRACE(uri);
        const auto reply = As(login, uri);
        ASSERT_TRUE(reply.Status == 200 || reply.Status == 500) << reply.Status;
        // A successful answer without a message gives an empty string here and passes both checks.
        const std::string message = reply.Body.value("message", "");
        EXPECT_NE(message, "unknown request");
        EXPECT_NE(message, "internal error");
    }
}

// Follows one account through registration, a reset by a stranger, a reset by its owner and a move
// by token. Each step uses the password or session the step before it produced, so the order
// matters.
TEST_F(DevServerServiceTest, RegisterResetPasswordAndAccountTokens) {
    Start();
    const auto registered = Anonymous(
        "user/register", {{"user", {{"username", "carol"}, {"password", "secret-1"}, {"email", "c@x.test"}}}});
    ASSERT_EQ(registered.Status, 200) << registered.Body.dump();
    const Login carol{registered.Body["userId"], registered.Body["session"], "secret-1"};
    EXPECT_TRUE(registered.Body["password"].is_null()) << "the chosen password is never echoed";

    // A registration that must be refused, with the reason expected for it.
    struct Case {
        nlohmann::json user;
        const char* message;
    };
    for (const auto& c : std::vector<Case>{
             {{{"username", "carol"}, {"password", "other-1"}}, "user already exists"},
             {{{"username", "dave"}, {"password", "other-1"}, {"email", "C@X.test"}}, "email already registered"},
             {{{"username", "dave"}, {"password", "short"}}, "invalid password"},
             {{{"username", "dave"}}, "invalid user"},
         }) {
        SCOPED_TRACE(c.user.dump());
        EXPECT_EQ(Anonymous("user/register", {{"user", c.user}}).Body.value("message", ""), c.message);
    }

    // A reset asked by anyone changes nothing and shows nothing private.
    const auto asked = Anonymous("user/resetPassword", {{"user", {{"username", "carol"}}}});
    ASSERT_EQ(asked.Status, 200);
    EXPECT_FALSE(asked.Body.contains("email"));
    EXPECT_FALSE(asked.Body.contains("session"));
    // Returns the whole reply, since some checks below need the status and others the message or
    // the new session.
    auto login = [&](const std::string& password) {
        return Anonymous("user/login", {{"user", {{"username", "carol"}, {"password", password}}}});
    };
    EXPECT_EQ(login("secret-1").Status, 200);
    // Logs in once more to get a session for the reset below; the password field is not needed
    // there.
    const Login current{carol.UserId, login("secret-1").Body["session"], ""};

    // The account's own logged-in device gets a new password.
    auto own = WireClient::Common(App, Version, current.UserId, current.Session);
    own["user"] = {{"username", "carol"}};
    const auto reset = wire->Send("user/resetPassword", own);
    ASSERT_EQ(reset.Status, 200);
    // Only this answer carries a password. It replaces the old one at once, as the next two logins
    // show: "secret-1" is refused and the fresh one is accepted.
    const std::string fresh = reset.Body["password"];
    EXPECT_GE(fresh.size(), 8u);
    EXPECT_EQ(login("secret-1").Body.value("message", ""), "wrong password");
    const auto again = login(fresh);
    ASSERT_EQ(again.Status, 200);
    const Login now{carol.UserId, again.Body["session"], fresh};

    const auto token = Ok(now, "user/generateAccountToken");
    ASSERT_TRUE(token["token"].is_string());
    // The expiration is an absolute time on the same millisecond clock as NowMs, not a remaining
    // duration.
    EXPECT_GT(token["expiration"].get<std::int64_t>(), WireClient::NowMs());
    // The token stands in for a login: the request names no user, yet the answer is the full
    // private record with email and a 32 character session. Compare the stripped record that other
    // users see in the next test.
    const auto moved = Anonymous("user/readUserWithAccountToken", {{"token", token["token"]}});
    ASSERT_EQ(moved.Status, 200);
    EXPECT_EQ(moved.Body["userId"], carol.UserId);
    EXPECT_EQ(moved.Body["email"], "c@x.test");
    EXPECT_EQ(moved.Body["session"].get<std::string>().size(), 32u);
    EXPECT_EQ(Anonymous("user/readUserWithAccountToken", {{"token", token["token"]}}).Body.value("message", ""),
              "entity not found")
        << "a token reads its user once";

    // The lifetime is a start option, so testing expiry needs a restart. The session handed out by
    // the token read in the first run must still work in the second.
    backend.Stop();
    Start({"--account-token-lifetime", "0.001"});
    const Login moved2{carol.UserId, moved.Body["session"], ""};
    const auto expiring = Ok(moved2, "user/generateAccountToken");
    // Must be longer than the lifetime set above, otherwise the token would still be readable.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(Anonymous("user/readUserWithAccountToken", {{"token", expiring["token"]}}).Body.value("message", ""),
              "entity not found")
        << "an expired token reads nothing";
}

TEST_F(DevServerServiceTest, OtherUsersShowTheirPublicRecordAndCacheableAnswersComeBackCacheOk) {
    Start();
    const Login alice = Register("device-a");
    const Login bob = Register();
    // The read state is a string that happens to hold JSON. It has to come back unchanged, not
    // parsed into an object.
    Ok(alice, "user/updateUser",
       {{"user", {{"username", "alice"}, {"email", "a@x.test"}, {"publicClientReadState", R"({"level":3})"}}}});

    const auto read = Ok(bob, "user/readOtherUser", {{"userIds", {std::to_string(alice.UserId)}}});
    EXPECT_EQ(read["username"], "alice");
    EXPECT_EQ(read["publicClientReadState"], R"({"level":3})");
    // The keys must be absent altogether; sending them as null would fail too.
    for (const char* hidden : {"email", "session", "password", "deviceId"})
        EXPECT_FALSE(read.contains(hidden)) << hidden;

    // The client sends back the cacheKey of the answer it already holds. When nothing has changed
    // since, the server says so in place of the data.
    const auto again =
        Ok(bob, "user/readOtherUser", {{"userIds", {std::to_string(alice.UserId)}}, {"cacheKey", read["cacheKey"]}});
    EXPECT_EQ(again["status"], "CACHE_OK");
    EXPECT_FALSE(again.contains("username")) << "CACHE_OK comes without the data";

    // Reading a list drops ids that are unknown or not even numbers and still succeeds, so three
    // ids give one user. Reading a single unknown user is refused instead, as the last check
    // shows.
    const auto list = Ok(bob, "user/readUsers", {{"userIds", {std::to_string(alice.UserId), "999999", "nonsense"}}});
    ASSERT_EQ(list["user"].size(), 1u);
    EXPECT_EQ(list["user"][0]["userId"], alice.UserId);
    EXPECT_EQ(Refusal(bob, "user/readOtherUser", {{"userIds", {"999999"}}}), "user_not_found");
}

// Follows the wallet of currency 1 through the test: 100 at the start, 600 after the store
// purchase, still 600 after its repetition, and 480 after three items at 40 each. Later checks
// depend on these steps in this order.
TEST_F(DevServerServiceTest, PurchasesCountEachReceiptOnceAndPayFromWallets) {
    Start();
    const Login player = Register();
    // Sends the currency as a string, while the batch and consume calls elsewhere send a number;
    // the tests expect both forms to work.
    auto balance = [&](int currency) {
        return Ok(player, "commerce/getBalance", {{"currency", std::to_string(currency)}})["amount"]
            .get<std::int64_t>();
    };
    EXPECT_EQ(balance(1), 100) << "a wallet starts at its configured amount";
    EXPECT_EQ(balance(2), 0);
    // Currency 9 is not in the configuration, so it is refused rather than reported as an empty
    // wallet.
    EXPECT_EQ(Refusal(player, "commerce/getBalance", {{"currency", "9"}}), "entity not found");

    const auto details = Ok(player, "commerce/readDetails");
    ASSERT_EQ(details["products"].size(), 4u);
    EXPECT_EQ(details["products"][0]["walletAmount"]["amount"], 500);
    EXPECT_EQ(details["offers"][0]["campaignKey"], "spring:2");
    EXPECT_EQ(details["offers"][0]["offerEnds"], -1) << "an offer without end says so";
    EXPECT_EQ(Ok(player, "commerce/readDetails", {{"cacheKey", details["cacheKey"]}})["status"], "CACHE_OK");

    // The receipt is itself JSON text and is passed as a string. The transaction id is what makes
    // the second sending of this same object recognisable; the price and currency of the store
    // leave the wallets untouched.
    const nlohmann::json storePurchase = {{"product", {{"name", "gems_500"}}},
                                          {"receipt", R"({"store":"test","signature":"abc"})"},
                                          {"receiptTransactionId", "tx-1"},
                                          {"purchaseCurrency", "EUR"},
                                          {"purchasePrice", 199}};
    const auto bought = Ok(player, "commerce/purchase", storePurchase);
    EXPECT_EQ(bought["userId"], player.UserId);
    EXPECT_EQ(balance(1), 600);
    // The repetition has to succeed, not be refused: a client that never saw the first answer can
    // send the purchase again. Only the balance shows that nothing was added.
    Ok(player, "commerce/purchase", storePurchase);
    EXPECT_EQ(balance(1), 600) << "the same store transaction is booked once";

    // No receipt: paid from the wallet at the listed price.
    const auto paid =
        Ok(player, "commerce/purchase2",
           {{"product", {{"productId", 11}}}, {"currency", "1"}, {"numberOfProducts", 3}, {"currencies", {1}}});
    // Only currency 1 was asked for in "currencies", so only that wallet is returned although the
    // player has two. The product is named by its id here and by name in the other purchases.
    ASSERT_EQ(paid["wallets"].size(), 1u);
    EXPECT_EQ(paid["wallets"][0]["amount"], 600 - 3 * 40);
    EXPECT_EQ(paid["user"]["userId"], player.UserId);
    // Three different reasons, in turn: the price of 1000 exceeds the 480 left; with neither a
    // currency nor a receipt there is no way to pay; and an unknown product is refused even when a
    // receipt is given.
    EXPECT_EQ(Refusal(player, "commerce/purchase", {{"product", {{"name", "skin_red"}}}, {"currency", "1"}}),
              "insufficient funds");
    EXPECT_EQ(Refusal(player, "commerce/purchase", {{"product", {{"name", "skin_red"}}}}), "invalid receipt");
    EXPECT_EQ(Refusal(player, "commerce/purchase", {{"product", {{"name", "no_such"}}}, {"receipt", "r"}}),
              "entity not found");
    EXPECT_EQ(balance(1), 480) << "refused purchases take nothing";

    const auto history = Ok(player, "crosspromo/purchaseHistory");
    // Counts purchases, not items: the three slow_motion bought in one call give 1, and the
    // repeated tx-1 adds nothing to gems_500.
    EXPECT_EQ(history["historicUserPurchases"],
              (nlohmann::json{{{"productName", "gems_500"}, {"noOfProductPurchases", 1}},
                              {{"productName", "slow_motion"}, {"noOfProductPurchases", 1}}}));
    EXPECT_EQ(Ok(player, "commerce/exchangeRate", {{"purchaseCurrency", "EUR"}})["rate"], 0.5);
    EXPECT_EQ(Refusal(player, "commerce/exchangeRate", {{"purchaseCurrency", "XXX"}}), "entity not found");

    const auto all = Ok(player, "commerce/getMultipleBalances", {{"currencies", {2, 1}}});
    // The wallets come back in the order requested, 2 before 1, not in the order of the
    // configuration.
    ASSERT_EQ(all["wallet"].size(), 2u);
    EXPECT_EQ(all["wallet"][0]["currency"], 2);
    EXPECT_EQ(all["wallet"][1]["amount"], 480);
}

// One player's inventory and wallets are carried through the whole test, so each expected number
// builds on the steps before it. Currency 1 falls from 100 to 20 with the first purchase, leaving
// two slow_motion in the inventory.
TEST_F(DevServerServiceTest, ConsumesAndTheBatchListsExactlyWhatFailed) {
    Start();
    const Login player = Register();
    Ok(player, "commerce/purchase",
       {{"product", {{"name", "slow_motion"}}}, {"currency", "1"}, {"numberOfProducts", 2}});

    // Sold back for currency 2 at its sell price.
    const auto sold = Ok(player, "commerce/consumeProduct",
                         {{"productName", "slow_motion"}, {"numberOfProducts", 1}, {"currency", 2}});
    // The nested braces make an array holding one object. One of the two items is gone, and its
    // sale brought 7 of currency 2, which sits at index 1 of the balances because the
    // configuration lists it second.
    EXPECT_EQ(sold["newInventory"], (nlohmann::json{{{"name", "slow_motion"}, {"count", 1}}}));
    EXPECT_EQ(sold["newBalances"][1]["amount"], 7);
    // One item is left, so asking for five must fail as a whole instead of consuming what is
    // there.
    EXPECT_EQ(Refusal(player, "commerce/consumeProduct", {{"productName", "slow_motion"}, {"numberOfProducts", 5}}),
              "insufficient items");

    // One of three fails: the other two stand, and only the failed one is listed.
    auto consume = [](const char* name, int count) {
        auto request = WireClient::Common(App, Version, 424242);  // nested common fields act for nobody
        request["productName"] = name;
        request["numberOfProducts"] = count;
        request["currency"] = 2;
        return request;
    };
    // Brings the inventory back to two slow_motion, exactly what the two good batch entries
    // consume. Paid by receipt, it leaves the 20 of currency 1 alone.
    Ok(player, "commerce/purchase", {{"product", {{"name", "slow_motion"}}}, {"receipt", "r-0"}});
    const auto batch =
        Ok(player, "commerce/consumeProductBatch",
           {{"commerceRequests", {consume("slow_motion", 1), consume("skin_red", 1), consume("slow_motion", 1), 17}}});
    // Failures are listed in request order by product name. The bare 17 is not a request at all;
    // it is reported as its text and does not spoil the rest of the batch.
    EXPECT_EQ(batch["unsuccessfulCommerceRequests"], (nlohmann::json{"skin_red", "17"}));
    EXPECT_EQ(batch["newInventory"], nlohmann::json::array());
    // 7 from the single sale plus 2 * 7 from the batch.
    EXPECT_EQ(batch["newBalances"][1]["amount"], 21);

    // A bundle bought and opened at once, and one opened later.
    const auto opened = Ok(player, "commerce/purchaseAndConsumeBundleProduct",
                           {{"product", {{"name", "starter"}}}, {"receipt", "r-1"}, {"receiptTransactionId", "b-1"}});
    // One entry for each line of the bundle's contents, with its count, so two entries for three
    // awarded things.
    ASSERT_EQ(opened["awardedProducts"].size(), 2u);
    EXPECT_EQ(opened["awardedProducts"][0]["product"]["name"], "slow_motion");
    EXPECT_EQ(opened["awardedProducts"][0]["count"], 2);
    // Only slow_motion shows up here: the gems_500 in the bundle is credited straight to the
    // wallet. The next line shows it, as 20 + 500 = 520.
    EXPECT_EQ(opened["newInventory"], (nlohmann::json{{{"name", "slow_motion"}, {"count", 2}}}));
    EXPECT_EQ(opened["newBalances"][0]["amount"], 100 - 2 * 40 + 500);
    // Same transaction id as before. The call succeeds, but awards nothing, so a repeated request
    // cannot yield the contents twice.
    const auto repeated = Ok(player, "commerce/purchaseAndConsumeBundleProduct",
                             {{"product", {{"name", "starter"}}}, {"receipt", "r-1"}, {"receiptTransactionId", "b-1"}});
    EXPECT_TRUE(repeated["awardedProducts"].empty()) << "a repeated receipt opens nothing";

    // Bought without being opened, the bundle stays in the inventory until it is consumed. Opening
    // it adds two slow_motion to the two already there, giving 4, and uses it up, so the second
    // attempt is refused.
    Ok(player, "commerce/purchase", {{"product", {{"name", "starter"}}}, {"receipt", "r-2"}});
    EXPECT_EQ(Ok(player, "commerce/consumeBundleProduct", {{"productName", "starter"}})["newInventory"][0]["count"], 4);
    EXPECT_EQ(Refusal(player, "commerce/consumeBundleProduct", {{"productName", "starter"}}), "insufficient items");
}

TEST_F(DevServerServiceTest, WalletsSyncOnlyBetweenAccountsOfOneDevice) {
    Start();
    const Login device = Register("phone-1");
    // Registering again from the same device makes a second account with its own wallets; the two
    // share nothing but the device id.
    const Login sameDevice = Register("phone-1");
    const Login stranger = Register("phone-2");
    Ok(device, "commerce/purchase", {{"product", {{"name", "gems_500"}}}, {"receipt", "r"}});

    EXPECT_EQ(Refusal(stranger, "commerce/syncWallets", {{"syncSourceUserId", device.UserId}}), "wrong user");
    const auto synced = Ok(sameDevice, "commerce/syncWallets", {{"syncSourceUserId", device.UserId}});
    // Currency 1 of both accounts is added up: 100 of the caller's own and 600 from the source,
    // which had 100 and bought 500. The source is emptied, so the total over both accounts stays
    // 700.
    EXPECT_EQ(synced["amount"], 100 + 600);
    EXPECT_EQ(Ok(device, "commerce/getBalance", {{"currency", "1"}})["amount"], 0);
    // With a null source nothing is moved and the caller's own amount is reported.
    EXPECT_EQ(Ok(sameDevice, "commerce/syncWallets", {{"syncSourceUserId", nullptr}})["amount"], 700);
}

TEST_F(DevServerServiceTest, ChatThreadsBelongToTheirMembersAndPushEachMessage) {
    Start();
    const Login alice = Register();
    const Login bob = Register();
    const Login eve = Register();

    // No thread exists between the two yet, so asking for an existing one still creates a new one.
    // Members are listed with the caller first and the recipients after.
    const auto started =
        Ok(alice, "chatthread/startNewChatThread",
           {{"message", "hi bob"}, {"recipientUserIds", {bob.UserId}}, {"tryFindExistingThread", true}});
    const std::int64_t thread = started["chatThreadId"];
    EXPECT_EQ(started["members"], (nlohmann::json{alice.UserId, bob.UserId}));
    const std::string path = "chats/chatThread/" + std::to_string(thread);
    EXPECT_EQ(Pushes(bob), std::vector<std::string>{path});
    EXPECT_EQ(Pushes(bob), std::vector<std::string>{}) << "messages handed out leave the queue";
    // The sender gets the push too, not only the recipient.
    EXPECT_EQ(Pushes(alice), std::vector<std::string>{path});
    EXPECT_TRUE(Pushes(eve).empty()) << "a client gets only its own pushes";

    const auto first = Ok(bob, "chatthread/getChatThread", {{"chatThreadId", thread}});
    ASSERT_EQ(first["messages"].size(), 1u);
    EXPECT_EQ(first["messages"][0]["message"], "hi bob");
    EXPECT_EQ(first["messages"][0]["senderUserId"], alice.UserId);
    // Reading marks the messages as seen, but the answer still shows the state from before this
    // read. Hence false on the first read and true on the second.
    EXPECT_FALSE(first["messages"][0]["seenByRequestingUser"]);
    const auto second = Ok(bob, "chatthread/getChatThread", {{"chatThreadId", thread}});
    EXPECT_TRUE(second["messages"][0]["seenByRequestingUser"]);
    // Uses the key of the second answer, because the seen flag changed between the first and the
    // second.
    EXPECT_EQ(
        Ok(bob, "chatthread/getChatThread", {{"chatThreadId", thread}, {"cacheKey", second["cacheKey"]}})["status"],
        "CACHE_OK");

    // Someone who is not a member gets "entity not found" for reading and for writing alike, not a
    // message confirming that the thread exists.
    EXPECT_EQ(Refusal(eve, "chatthread/getChatThread", {{"chatThreadId", thread}}), "entity not found");
    EXPECT_EQ(Refusal(eve, "chatthread/sendMessageToThread", {{"chatThreadId", thread}, {"message", "let me in"}}),
              "entity not found");
    EXPECT_EQ(Refusal(bob, "chatthread/sendMessageToThread", {{"chatThreadId", thread}, {"message", ""}}),
              "invalid message");
    EXPECT_EQ(
        Refusal(bob, "chatthread/sendMessageToThread", {{"chatThreadId", thread}, {"message", std::string(4001, 'x')}}),
        "invalid message");

    // Taken before Alice's next message, so that its cache key can be shown to match now and to
    // have gone stale afterwards.
    const auto overview = Ok(bob, "chatthread/getAllMyChatThreads");
    ASSERT_EQ(overview["chatThreadsStripped"].size(), 1u);
    EXPECT_EQ(overview["chatThreadsStripped"][0]["chatThreadId"], thread);
    EXPECT_EQ(Ok(bob, "chatthread/getAllMyChatThreads", {{"cacheKey", overview["cacheKey"]}})["status"], "CACHE_OK");

    // A long poll waiting for Bob returns as soon as Alice writes.
    auto poll = std::async(std::launch::async, [&] {
        const auto begun = std::chrono::steady_clock::now();
        auto paths = Pushes(bob, 20000);
        return std::make_pair(paths, std::chrono::steady_clock::now() - begun);
    });
    // Gives the poll time to reach the server and be held before the message is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto sent =
        Ok(alice, "chatthread/sendMessageToThread", {{"chatThreadId", thread}, {"message", "still there?"}});
    // Sending answers with the whole thread, the opening message included.
    EXPECT_EQ(sent["messages"].size(), 2u);
    const auto [paths, waited] = poll.get();
    EXPECT_EQ(paths, std::vector<std::string>{path});
    // Far below the 20 seconds asked for, so the poll was woken by the message and did not just
    // run out.
    EXPECT_LT(waited, std::chrono::seconds(10));
    EXPECT_NE(Ok(bob, "chatthread/getAllMyChatThreads", {{"cacheKey", overview["cacheKey"]}})["status"], "CACHE_OK")
        << "a new message changes the overview's key";

    // This time Bob starts and Alice is the recipient. The thread was begun the other way round,
    // so the match must depend on who the members are, not on their order.
    const auto found =
        Ok(bob, "chatthread/startNewChatThread",
           {{"message", "same two"}, {"recipientUserIds", {alice.UserId}}, {"tryFindExistingThread", true}});
    EXPECT_EQ(found["chatThreadId"], thread) << "the existing thread of the same members is reused";
    EXPECT_EQ(Refusal(alice, "chatthread/startNewChatThread", {{"message", "x"}, {"recipientUserIds", {999999}}}),
              "user_not_found");
    // The request succeeds with the "system" field set, but the message is still recorded under
    // Bob's id.
    const auto flagged =
        Ok(bob, "chatthread/sendMessageToThread", {{"chatThreadId", thread}, {"message", "notice"}, {"system", true}});
    EXPECT_EQ(flagged["messages"].back()["senderUserId"], bob.UserId) << "no client writes as the system";
}

TEST_F(DevServerServiceTest, LongPollsAreBoundedAndQueuesCapped) {
    // A request deadline far below the polls' holds: a held poll is the server's wait, not a
    // slow client, and must not be cut.
    Start({"--max-long-polls", "1", "--push-queue-limit", "2", "--request-timeout", "1"});
    const Login alice = Register();
    const Login bob = Register();
    const Login carol = Register();

    // Bob's id combined with Alice's session: both values are real, but they do not belong
    // together.
    EXPECT_EQ(Refusal({bob.UserId, alice.Session, ""}, "dev/push/poll", {{"waitMillis", 0}}), "invalid session")
        << "a poll is checked like any logged-in call";
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_TRUE(Pushes(alice, 400).empty());
    EXPECT_GE(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(400))
        << "an empty queue holds the poll";

    // While one poll is held, a second is answered at once rather than taking another worker.
    auto held = std::async(std::launch::async, [&] { return Pushes(alice, 3000); });
    // Alice's poll must be in place before Bob's arrives; otherwise Bob would get the slot and be
    // the one held.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto second = std::chrono::steady_clock::now();
    EXPECT_TRUE(Pushes(bob, 3000).empty());
    // Half of the 3 seconds Bob asked for, which leaves room for a slow machine while still
    // telling an immediate answer from a held one.
    EXPECT_LT(std::chrono::steady_clock::now() - second, std::chrono::milliseconds(1500));
    EXPECT_TRUE(held.get().empty());

    // Three threads for Carol, queue of two: the oldest push goes.
    std::vector<std::string> expected;
    // Carol starts each thread and, as the sender, gets a push for each. Without
    // tryFindExistingThread the second one with Alice is a new thread with its own path. Alice's
    // queue also reaches two but not three, so Carol's is the only one to lose an entry.
    for (const auto& other : {alice, bob, alice}) {
        const auto thread = Ok(carol, "chatthread/startNewChatThread",
                               {{"message", "x"}, {"recipientUserIds", {other.UserId}}})["chatThreadId"];
        expected.push_back("chats/chatThread/" + std::to_string(thread.get<std::int64_t>()));
    }
    EXPECT_EQ(Pushes(carol), (std::vector<std::string>{expected[1], expected[2]}));

    const auto stats = backend.Stats()["push"];
    // The two held polls are Alice's, of 400 ms and 3000 ms. Bob's is the one answered at once for
    // lack of a slot. Carol's poll with waitMillis 0 asked for no wait and counts in neither
    // figure, and the refused poll with the mixed session is not counted either.
    EXPECT_EQ(stats["longPolls"], 2);
    EXPECT_EQ(stats["pollsAnsweredAtOnce"], 1);
    EXPECT_EQ(stats["dropped"], 1);
    EXPECT_EQ(stats["longPollsWaiting"], 0);
}

TEST_F(DevServerServiceTest, FriendshipsInviteAcceptListAndOnlineStatus) {
    Start();
    const Login alice = Register();
    const Login bob = Register();
    const Login eve = Register();

    // An invitation changes the list of both sides, so both are told to reload it.
    Ok(alice, "friends/inviteFriend", {{"friendUserId", bob.UserId}});
    EXPECT_EQ(Pushes(bob), std::vector<std::string>{"friends/friendList"});
    EXPECT_EQ(Pushes(alice), std::vector<std::string>{"friends/friendList"});
    const auto pending = Ok(bob, "friends/listFriends");
    // Until it is accepted, an invitation shows up only among the pending ones: received for Bob,
    // sent for Alice.
    EXPECT_TRUE(pending["users"].empty());
    ASSERT_EQ(pending["pendingFriendshipRequestsReceived"].size(), 1u);
    EXPECT_EQ(pending["pendingFriendshipRequestsReceived"][0]["userId"], alice.UserId);
    EXPECT_EQ(Ok(alice, "friends/listFriends")["pendingFriendshipRequestsSent"][0]["userId"], bob.UserId);

    EXPECT_EQ(Refusal(alice, "friends/acceptInvite", {{"friendUserId", bob.UserId}}), "entity not found")
        << "only the invited accepts";
    EXPECT_EQ(Refusal(alice, "friends/inviteFriend", {{"friendUserId", alice.UserId}}), "wrong user");
    EXPECT_EQ(Refusal(alice, "friends/inviteFriend", {{"friendUserId", 999999}}), "user_not_found");

    Ok(bob, "friends/acceptInvite", {{"friendUserId", alice.UserId}});
    const auto friends = Ok(alice, "friends/listFriends");
    ASSERT_EQ(friends["users"].size(), 1u);
    EXPECT_EQ(friends["users"][0]["userId"], bob.UserId);
    EXPECT_TRUE(friends["pendingFriendshipRequestsSent"].empty());
    EXPECT_EQ(Ok(alice, "friends/listFriends", {{"cacheKey", friends["cacheKey"]}})["status"], "CACHE_OK");
    // Empties both queues, so that the checks below see only pushes caused by presence changes.
    Pushes(alice);
    Pushes(bob);

    // Asks about one user and returns the array of statuses, which is empty when the asker may not
    // know.
    auto status = [&](const Login& asker, std::int64_t about) {
        return Ok(asker, "friends/checkOnlineStatus", {{"friendsToCheck", {about}}})["onlineStatuses"];
    };
    // Bob has just made several calls, yet he counts as offline: only updateOnlinePresence puts
    // him online.
    EXPECT_FALSE(status(alice, bob.UserId)[0]["online"]);
    Ok(bob, "user/updateOnlinePresence", {{"applicationActivityStatus", {{"activityId", 3}}}});
    // The path carries the id of the user whose status changed, so a client knows whom to ask
    // about. Eve, who is no friend of Bob, gets nothing.
    EXPECT_EQ(Pushes(alice), std::vector<std::string>{"friends/onlineStatus/" + std::to_string(bob.UserId)});
    EXPECT_TRUE(Pushes(eve).empty());
    const auto online = status(alice, bob.UserId);
    EXPECT_TRUE(online[0]["online"]);
    EXPECT_EQ(online[0]["applicationActivityId"], 3);
    EXPECT_TRUE(status(eve, bob.UserId).empty()) << "online status is told to friends only";
    // Same activity id as before, so there is no change to report.
    Ok(bob, "user/updateOnlinePresence", {{"applicationActivityStatus", {{"activityId", 3}}}});
    EXPECT_TRUE(Pushes(alice).empty()) << "an unchanged presence pushes nothing";

    Ok(eve, "friends/inviteFriend", {{"friendUserId", bob.UserId}});
    Ok(bob, "friends/declineInvite", {{"friendUserId", eve.UserId}});
    EXPECT_TRUE(Ok(eve, "friends/listFriends")["pendingFriendshipRequestsSent"].empty());
    Ok(alice, "friends/terminateFriendship", {{"friendUserId", bob.UserId}});
    EXPECT_TRUE(Ok(bob, "friends/listFriends")["users"].empty());
    // Bob last polled before the presence checks. Since then Eve invited him, he declined and
    // Alice ended the friendship, and all of this leaves a single friendList entry in his queue.
    EXPECT_EQ(Pushes(bob), (std::vector<std::string>{"friends/friendList"}));
}

TEST_F(DevServerServiceTest, AFriendGoingOfflineIsPushedToo) {
    // Shortens the time after which a silent user counts as offline to one second, so the test can
    // wait for it.
    Start({"--online-window", "1"});
    const Login alice = Register();
    const Login bob = Register();
    Ok(alice, "friends/inviteFriend", {{"friendUserId", bob.UserId}});
    Ok(bob, "friends/acceptInvite", {{"friendUserId", alice.UserId}});
    // Drops the pushes from inviting and accepting, so that the next poll holds the presence
    // change alone.
    Pushes(alice);
    const std::string path = "friends/onlineStatus/" + std::to_string(bob.UserId);

    Ok(bob, "user/updateOnlinePresence", {{"applicationActivityStatus", {{"activityId", 1}}}});
    EXPECT_EQ(Pushes(alice), std::vector<std::string>{path}) << "came online";
    const auto begun = std::chrono::steady_clock::now();
    // Bob sends nothing more, so this push can only come from the server noticing by itself that
    // his window has passed. Both changes use the same path; the client has to ask for the status
    // to learn which way it went.
    EXPECT_EQ(Pushes(alice, 5000), std::vector<std::string>{path}) << "went offline";
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(4000));
    const auto status = Ok(alice, "friends/checkOnlineStatus", {{"friendsToCheck", {bob.UserId}}})["onlineStatuses"];
    ASSERT_EQ(status.size(), 1u);
    EXPECT_FALSE(status[0]["online"]);
    // In milliseconds, and at least the one second window, since Bob would still be online before
    // that.
    EXPECT_GE(status[0]["timeSinceLastSeen"].get<std::int64_t>(), 1000);
}

TEST_F(DevServerServiceTest, ImagesUploadToTheirStorageAddressAndDownloadWithETag) {
    Start({"--max-image-bytes", "1000"});
    const Login alice = Register();
    const Login bob = Register();
    // 304 bytes in all, well under the limit of 1000 set above. The length is given explicitly
    // because the bytes are not text.
    const std::string image = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(300, '\x42');

    // Posts the form the way a client would: all parameters from the beginUpload answer in their
    // order, then the file. The token can be replaced to try a wrong one. Returns the HTTP status,
    // or 0 when no answer came, so a connection failure cannot pass for a refusal.
    auto upload = [&](const nlohmann::json& begun, const std::string& bytes, const std::string& token) {
        httplib::MultipartFormDataItems form;
        for (const auto& field : begun["postParameters"]) {
            const std::string key = field["key"];
            form.push_back({key, key == "uploadToken" ? token : field["value"].get<std::string>(), "", ""});
        }
        form.push_back({"file", bytes, "", "image/jpeg"});
        auto response = Https()->Post(PathOf(begun["url"]).c_str(), form);
        return response ? response->status : 0;
    };
    // Finds the token among the key and value pairs; an empty string means the answer had none.
    auto tokenOf = [](const nlohmann::json& begun) {
        for (const auto& field : begun["postParameters"]) {
            if (field["key"] == "uploadToken") return field["value"].get<std::string>();
        }
        return std::string();
    };

    // The whole answer is kept, because completeUpload expects it back as "imageUpload".
    const auto begun = Ok(alice, "image/beginUpload");
    EXPECT_EQ(Refusal(alice, "image/completeUpload", {{"imageUpload", begun}}), "entity not found")
        << "nothing uploaded yet";
    // Neither failed attempt may use up the token: after a wrong token and a body one byte over
    // the limit, the same upload still succeeds on the next line.
    EXPECT_EQ(upload(begun, image, "0000"), 403);
    EXPECT_EQ(upload(begun, std::string(1001, 'x'), tokenOf(begun)), 413);
    EXPECT_EQ(upload(begun, image, tokenOf(begun)), 200);
    EXPECT_EQ(upload(begun, image, tokenOf(begun)), 403) << "a token fills its upload once";
    // The image belongs to Alice, so Bob cannot complete it, and his attempt does not stop her
    // from doing so below.
    EXPECT_EQ(Refusal(bob, "image/completeUpload", {{"imageUpload", begun}}), "entity not found");

    const auto location = Ok(alice, "image/completeUpload", {{"imageUpload", begun}});
    EXPECT_EQ(location["imageId"], begun["imageId"]);
    auto first = Https()->Get(PathOf(location["url"]).c_str());
    // Tests that an answer arrived at all, before its status and headers are read.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(first->body, image);
    EXPECT_EQ(first->get_header_value("Content-Type"), "image/jpeg");
    EXPECT_EQ(first->get_header_value("X-Content-Type-Options"), "nosniff");
    const std::string etag = first->get_header_value("ETag");
    EXPECT_FALSE(etag.empty());
    // A client sending back the ETag it holds gets 304 without the bytes but with the same tag. A
    // tag that does not match gets the full image again, as checked after this.
    auto second = Https()->Get(PathOf(location["url"]).c_str(), {{"If-None-Match", etag}});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 304);
    EXPECT_TRUE(second->body.empty());
    EXPECT_EQ(second->get_header_value("ETag"), etag);
    EXPECT_EQ(Https()->Get(PathOf(location["url"]).c_str(), {{"If-None-Match", "\"other\""}})->status, 200);
    EXPECT_EQ(Https()->Get("/dev/images/0123456789abcdef")->status, 404);

    const auto listed = Ok(alice, "image/listUploadedImages");
    ASSERT_EQ(listed["imageLocation"].size(), 1u) << "listed once completed";
    EXPECT_EQ(listed["imageLocation"][0]["url"], location["url"]);
    EXPECT_TRUE(Ok(bob, "image/listUploadedImages")["imageLocation"].empty());

    // An upload that claims to be a page is served as plain bytes.
    const auto page = Ok(alice, "image/beginUpload");
    {
        // Built by hand because the upload helper fixes the file's type as image/jpeg, while this
        // one declares text/html. The upload itself is accepted; only the type used for serving
        // differs.
        httplib::MultipartFormDataItems form;
        for (const auto& field : page["postParameters"]) {
            form.push_back({field["key"].get<std::string>(), field["value"].get<std::string>(), "", ""});
        }
        form.push_back({"file", "<script>alert(1)</script>", "", "text/html"});
        ASSERT_EQ(Https()->Post(PathOf(page["url"]).c_str(), form)->status, 200);
    }
    const auto pageLocation = Ok(alice, "image/completeUpload", {{"imageUpload", page}});
    EXPECT_EQ(Https()->Get(PathOf(pageLocation["url"]).c_str())->get_header_value("Content-Type"),
              "application/octet-stream");

    // Uploads begun and never filled are limited.
    for (int i = 0; i < 20; ++i) Ok(bob, "image/beginUpload");
    EXPECT_EQ(Refusal(bob, "image/beginUpload"), "too many uploads");

    // The profile picture ends up as the user's avatar address.
    const Login carol = Register();
    // Unlike completeUpload, the call that finishes a profile picture names no upload: the server
    // has to remember which one carol began. It is refused as long as the bytes are missing.
    const auto avatar = Ok(carol, "user/imageUpload");
    EXPECT_EQ(Refusal(carol, "user/imageUploadComplete"), "entity not found");
    EXPECT_EQ(upload(avatar, image, tokenOf(avatar)), 200);
    Ok(carol, "user/imageUploadComplete");
    // Read by another user, so this also shows that the avatar address is part of the public
    // record.
    const auto seen = Ok(alice, "user/readOtherUser", {{"userIds", {std::to_string(carol.UserId)}}});
    EXPECT_EQ(Https()->Get(PathOf(seen["applicationAvatarUrl"]).c_str())->body, image);
}

TEST_F(DevServerServiceTest, ShareLinksCountInstalls) {
    Start();
    const Login alice = Register();
    const std::string link = Ok(alice, "sharethelove/createLink")["link"];
    EXPECT_EQ(Ok(alice, "sharethelove/createLink")["link"], link) << "one link per user";
    EXPECT_EQ(Ok(alice, "sharethelove/installCount")["installCount"], 0);
    // Each visit to the link counts, even two from the same machine, which is why 2 is expected
    // below. Creating the link or asking for the count adds nothing.
    EXPECT_EQ(Https()->Get(PathOf(link).c_str())->status, 200);
    EXPECT_EQ(Https()->Get(PathOf(link).c_str())->status, 200);
    EXPECT_EQ(Ok(alice, "sharethelove/installCount")["installCount"], 2);
    EXPECT_EQ(Https()->Get("/dev/share/00000000")->status, 404);
}

TEST_F(DevServerServiceTest, ACarriedOutDataRemovalTakesTheServiceDataToo) {
    // With this delay the request is still pending during the first run, so the data is all in
    // place when the server stops. The second run starts with a delay of 0, which makes the same
    // request due.
    Start({"--removal-delay", "3600"});
    const Login gone = Register();
    const Login stays = Register();
    Ok(gone, "commerce/purchase", {{"product", {{"name", "gems_500"}}}, {"receipt", "r"}});
    const std::int64_t thread = Ok(gone, "chatthread/startNewChatThread",
                                   {{"message", "remember me"}, {"recipientUserIds", {stays.UserId}}})["chatThreadId"];
    Ok(stays, "chatthread/sendMessageToThread", {{"chatThreadId", thread}, {"message", "I will"}});
    Ok(gone, "friends/inviteFriend", {{"friendUserId", stays.UserId}});
    Ok(stays, "friends/acceptInvite", {{"friendUserId", gone.UserId}});
    Ok(gone, "privacy/requestDataRemoval");

    backend.Stop();
    Start({"--removal-delay", "0"});
    // ASSERT, because the checks below mean nothing until the removal has been carried out. The
    // old session still works afterwards: the account can ask about its own request.
    ASSERT_EQ(Ok(gone, "privacy/getPrivacyRequestStatus")["dataRemovalStatus"]["state"], "READY");
    // Back to the configured starting amount. Before the removal the wallet held 100 + 500 = 600.
    EXPECT_EQ(Ok(gone, "commerce/getBalance", {{"currency", "1"}})["amount"], 100);
    EXPECT_TRUE(Ok(gone, "crosspromo/purchaseHistory")["historicUserPurchases"].empty());
    EXPECT_TRUE(Ok(stays, "friends/listFriends")["users"].empty());
    // The thread stays for the member who remains, without the other member and without the
    // message that member wrote: two messages before, one after. The braces around a single id
    // make a one element array, which is what "members" must be.
    const auto left = Ok(stays, "chatthread/getChatThread", {{"chatThreadId", thread}});
    EXPECT_EQ(left["members"], nlohmann::json{stays.UserId});
    ASSERT_EQ(left["messages"].size(), 1u);
    EXPECT_EQ(left["messages"][0]["message"], "I will");
}

}  // namespace
}  // namespace IntegrationTests
