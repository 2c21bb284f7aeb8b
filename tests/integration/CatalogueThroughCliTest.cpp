// The catalogue's classes sent by connector-cli through the real QueueExecutor to dev-server:
// each answer must decode into its record and say what the server did.
#include <gtest/gtest.h>

#include "tests/integration/support/ChildProcess.h"
#include "tests/integration/support/TestBackend.h"

namespace IntegrationTests {
namespace {

// Start data with amounts that are easy to trace: currency 1 opens at 100 and currency 2 names no
// start amount. The products cover three shapes: a wallet top-up, an item bought for 40 and sold
// for 7 in the other currency, and a bundle holding two of that item.
nlohmann::json Commerce() {
    return nlohmann::json::parse(R"({
      "currencies": [{"currency": 1, "startAmount": 100}, {"currency": 2}],
      "exchangeRates": {"EUR": 0.5},
      "products": [
        {"productId": 10, "name": "gems_500", "type": 1, "walletAmount": {"currency": 1, "amount": 500}},
        {"productId": 11, "name": "slow_motion", "prices": [{"currency": 1, "amount": 40}],
         "sellPrices": [{"currency": 2, "amount": 7}]},
        {"productId": 13, "name": "starter", "type": 2, "contents": [{"name": "slow_motion", "count": 2}]}
      ],
      "offers": [{"campaignKey": "spring:2", "productNames": ["starter"], "availableItems": 3, "offerEnds": 1900000000000}]
    })");
}

class CatalogueThroughCli : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so each one starts its own backend, and
    // balances, users and chats do not carry over.
    CatalogueThroughCli() : backend(nlohmann::json{{"commerce", Commerce()}}) { backend.Start(); }

    // Registers a user through the cli and returns a config logged in as it.
    std::filesystem::path NewUser(const std::string& name, std::int64_t& userId) {
        // The first config names no user, so the server registers one. The credentials flag is
        // passed because the session is read from the printed answer. The name becomes the file
        // name, which keeps alice's and bob's configs apart.
        const auto user = Send(backend.WriteClientConfig(), "RequestAutoRegister", {}, {"--show-credentials"});
        userId = user["userId"];
        return backend.WriteClientConfig({{"userId", user["userId"]}, {"session", user["session"]}}, name + ".json");
    }

    // The decoded answer of a call that must succeed.
    nlohmann::json Send(const std::filesystem::path& config, const std::string& className,
                        const std::vector<std::string>& sets, const std::vector<std::string>& extra = {}) {
        // The arguments are built in order: the general options, the send command with its class,
        // a --set pair for each field, then any extra flags.
        std::vector<std::string> argv = {(std::filesystem::path(BIN_DIR) / "connector-cli").string(),
                                         "--config",
                                         config.string(),
                                         "--timeout",
                                         "20",
                                         "send",
                                         className};
        for (const auto& set : sets) {
            argv.push_back("--set");
            argv.push_back(set);
        }
        argv.insert(argv.end(), extra.begin(), extra.end());
        // The process limit of 30 seconds is longer than the 20 given to the cli, leaving it time
        // to report its own timeout before it is stopped.
        const auto result = ChildProcess::Run(argv, std::chrono::seconds(30));
        // The fatal assertions cannot be used in a function that returns a value. A failure is
        // therefore recorded and the function goes on.
        EXPECT_EQ(result.ExitCode, 0) << className << ": " << result.Err;
        // With exceptions turned off, bad output gives a discarded value, and the next check can
        // then print what the cli really wrote.
        auto json = nlohmann::json::parse(result.Out, nullptr, false);
        EXPECT_FALSE(json.is_discarded()) << className << " printed: " << result.Out;
        return json;
    }

    TestBackend backend;
};

TEST_F(CatalogueThroughCli, CommerceAnswersDecodeIntoTheirRecords) {
    std::int64_t userId = 0;
    const auto player = NewUser("player", userId);

    const auto details = Send(player, "RequestCommerceDetails", {});
    ASSERT_EQ(details["products"].size(), 3u);
    EXPECT_EQ(details["products"][0]["walletAmount"]["amount"], 500);
    EXPECT_EQ(details["offers"][0]["campaignKey"], "spring:2");
    // This value does not fit in 32 bits, so it also shows that the field is carried at full
    // width.
    EXPECT_EQ(details["offers"][0]["offerEnds"], 1900000000000);
    EXPECT_EQ(details["status"], "OK");
    EXPECT_TRUE(details["cacheKey"].is_string());

    // The raw string keeps the quotes as part of the value, unlike currency=2 further down.
    EXPECT_EQ(Send(player, "RequestGetBalance", {R"(currency="1")"})["amount"], 100);
    // Two items at 40 cost 80, which leaves 100 - 80 = 20 in currency 1. The wallets are read in
    // the order of the requested currencies.
    const auto bought = Send(player, "RequestPurchase2",
                             {"product.name=slow_motion", R"(currency="1")", "numberOfProducts=2", "currencies=[1,2]"});
    EXPECT_EQ(bought["user"]["userId"], userId);
    ASSERT_EQ(bought["wallets"].size(), 2u);
    EXPECT_EQ(bought["wallets"][0]["amount"], 20);

    // Uses one of the two items just bought: one remains, and its sell price brings currency 2
    // from 0 to 7.
    const auto consumed = Send(player, "RequestConsumeProduct", {"productName=slow_motion", "currency=2"});
    EXPECT_EQ(consumed["newInventory"][0]["name"], "slow_motion");
    EXPECT_EQ(consumed["newInventory"][0]["count"], 1);
    EXPECT_EQ(consumed["newBalances"][1]["amount"], 7);

    // Asks for two items when one is left. The first succeeds and raises currency 2 from 7 to 14,
    // the second is listed by name, and the call as a whole still succeeds.
    const auto batch = Send(player, "RequestConsumeProductBatch",
                            {R"(commerceRequests=[{"productName":"slow_motion","numberOfProducts":1,"currency":2},)"
                             R"({"productName":"slow_motion","numberOfProducts":1,"currency":2}])"});
    EXPECT_EQ(batch["unsuccessfulCommerceRequests"], nlohmann::json{"slow_motion"});
    EXPECT_EQ(batch["newBalances"][1]["amount"], 14);

    // The answer lists what the bundle contained, two of slow_motion, and not the bundle itself.
    const auto bundle = Send(player, "RequestPurchaseAndConsumeBundleProduct",
                             {"product.name=starter", R"(receipt="r-1")", R"(receiptTransactionId="t-1")"});
    ASSERT_EQ(bundle["awardedProducts"].size(), 1u);
    EXPECT_EQ(bundle["awardedProducts"][0]["product"]["name"], "slow_motion");
    EXPECT_EQ(bundle["awardedProducts"][0]["count"], 2);

    // 0.5 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(Send(player, "RequestExchangeRate", {"purchaseCurrency=EUR"})["rate"], 0.5);
    const auto balances = Send(player, "RequestGetMultipleBalances", {"currencies=2"});
    ASSERT_EQ(balances["wallet"].size(), 1u);
    EXPECT_EQ(balances["wallet"][0]["currency"], 2);
    const auto history = Send(player, "RequestPurchaseHistory", {});
    // The two entries are the slow_motion purchase and the bundle. Buying two items in one call
    // counts once, and consuming them adds nothing.
    EXPECT_EQ(history["historicUserPurchases"].size(), 2u);
    // Still 20, because after the first purchase nothing was paid from currency 1.
    EXPECT_EQ(Send(player, "SyncWalletsRequest", {})["amount"], 20);
}

TEST_F(CatalogueThroughCli, ChatFriendsSharingAndAccountAnswersDecodeIntoTheirRecords) {
    std::int64_t aliceId = 0, bobId = 0;
    const auto alice = NewUser("alice", aliceId);
    const auto bob = NewUser("bob", bobId);

    const auto thread =
        Send(alice, "RequestStartNewChatThread", {"message=hello", "recipientUserIds=[" + std::to_string(bobId) + "]"});
    const std::int64_t threadId = thread["chatThreadId"];
    // The request names just the recipient, yet the sender is a member too and comes first.
    EXPECT_EQ(thread["members"], (nlohmann::json{aliceId, bobId}));
    const auto read = Send(bob, "RequestGetChatThread", {"chatThreadId=" + std::to_string(threadId)});
    ASSERT_EQ(read["messages"].size(), 1u);
    EXPECT_EQ(read["messages"][0]["senderUserId"], aliceId);
    // Bob has not opened the thread before, so his first read still reports the message as unseen.
    EXPECT_EQ(read["messages"][0]["seenByRequestingUser"], false);
    const auto overview = Send(bob, "RequestAllMyChatThreads", {});
    EXPECT_EQ(overview["chatThreadsStripped"][0]["threadMemberUserIds"], (nlohmann::json{aliceId, bobId}));

    // The invitation must come before the acceptance, and each side names the other's id.
    Send(alice, "RequestInviteToFriendship", {"friendUserId=" + std::to_string(bobId)});
    Send(bob, "RequestAcceptFriendshipInvite", {"friendUserId=" + std::to_string(aliceId)});
    const auto friends = Send(alice, "RequestListFriends", {});
    ASSERT_EQ(friends["users"].size(), 1u);
    EXPECT_EQ(friends["users"][0]["userId"], bobId);
    // Bob reports his presence first, so that alice's check finds him online.
    Send(bob, "RequestUpdateOnlinePresence", {});
    const auto online =
        Send(alice, "RequestCheckOnlineStatusForUsers", {"friendsToCheck=[" + std::to_string(bobId) + "]"});
    ASSERT_EQ(online["onlineStatuses"].size(), 1u);
    EXPECT_EQ(online["onlineStatuses"][0]["online"], true);

    const auto link = Send(alice, "CreateShareLinkRequest", {});
    // Searching backwards from position 0 can match at the start alone, so this tests the prefix
    // and leaves the rest of the link open.
    EXPECT_EQ(link["link"].get<std::string>().rfind(backend.Server().BaseUrl() + "dev/share/", 0), 0u);
    EXPECT_EQ(Send(alice, "InstallCountRequest", {})["installCount"], 0);

    // The ids are sent as quoted strings here, while the answer gives them as numbers.
    const auto others = Send(alice, "RequestReadUsers", {R"(userIds=[")" + std::to_string(bobId) + R"("])"});
    ASSERT_EQ(others["user"].size(), 1u);
    EXPECT_EQ(others["user"][0]["userId"], bobId);

    // The upload is begun but no image is sent, so the list of uploaded images stays empty.
    const auto begun = Send(alice, "BeginUpload", {});
    EXPECT_EQ(begun["url"], backend.Server().BaseUrl() + "dev/images/upload");
    ASSERT_EQ(begun["postParameters"].size(), 2u);
    EXPECT_EQ(begun["postParameters"][0]["key"], "imageId");
    EXPECT_TRUE(Send(alice, "ListUploadedImages", {})["imageLocation"].empty());

    // Last: reading the account back starts a new session, which ends this config's.
    const auto token = Send(alice, "RequestGenerateAccountToken", {}, {"--show-credentials"});
    ASSERT_TRUE(token["token"].is_string());
    // This config holds no user, so alice's id in the answer can come from the token alone.
    // Dumping the token as JSON adds the quotes and any escapes, and the field name is then put in
    // front.
    const auto moved = Send(backend.WriteClientConfig(), "RequestReadUserWithAccountToken",
                            {nlohmann::json(token["token"]).dump().insert(0, "token=")});
    EXPECT_EQ(moved["userId"], aliceId);
}

}  // namespace
}  // namespace IntegrationTests
