/*
 * Holds a hand-written table of the request classes and compares it with what RequestCatalogue
 * reports and with what a QueueExecutor sends. The first tests work on created requests and URLs
 * without sending anything. The CatalogueQueue tests script answers on a fake HTTP executor, queue
 * a request by its class name, call Update until the callback has run, then inspect both the
 * recorded request and the decoded answer. The table is the shared reference, so a change to a
 * class's URI, flags, answer or fields has to be made there as well.
 */
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "connector/Velmora.h"
#include "connector/json/JsonValue.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/request/RequestCatalogue.h"
#include "connector/store/MemoryPersistence.h"
#include "tests/connector/support/FakeHttpExecutor.h"
#include "tests/connector/support/TestSecrets.h"

namespace {
using namespace VelmoraConnector;

// Bits that can be combined in one row. NoLogin is the inverse of the attribute's requiresLogin,
// so a row with 0 stands for a request that needs a login, is not persisted and carries no cache
// fields.
enum Flag : unsigned { Persisted = 1, NoLogin = 2, Cacheable = 4 };

// One row of the expected catalogue. The text members point at string literals, so a row owns only
// its list of field keys.
struct Expected {
    const char* name;
    // Has no leading slash, because the tests append it directly to a base URL that ends in one.
    const char* uri;
    const char* answer;
    unsigned flags;
    // An empty string is not the same as null here: it is compared, and so demands a description
    // that is present but empty.
    const char* description;  // null: the privacy and settings texts, checked with those classes
    // Only the keys the class adds itself, in the order they are written. Common fields and the
    // three cache fields are left out, since the test accounts for those separately.
    std::vector<std::string> fields;
};

// Shared by the rows of RequestPurchase and RequestPurchase2, which must carry the same text.
// Descriptions are compared character by character, so spelling and spacing in the table have to
// match the attributes exactly.
constexpr const char* kPurchase =
    "Should be called whenever we buy something so the server can verify and save it to the user.";

// Every class of the service, in the order the catalogue lists them.
const std::vector<Expected>& Catalogue() {
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid in the loops of the tests. A new class needs a row at the same position it has
    // in the catalogue, because the list of names is compared as a whole.
    static const std::vector<Expected> expected = {
        {"RequestAutoRegister",
         "user/autoRegister",
         "SessionUser",
         NoLogin,
         "Auto registers a new user.",
         {"user", "applicationSpecific", "userTransfer", "acceptedTerms"}},
        {"RequestDeviceLogin",
         "user/device",
         "SessionUser",
         NoLogin,
         "Checks if the user have registered a device that we can use.",
         {"user", "advertisingId"}},
        {"RequestLogin", "user/login", "SessionUser", NoLogin, "Logins the user.", {"user", "advertisingId"}},
        {"RequestRegister",
         "user/register",
         "SessionUser",
         NoLogin,
         "Logins a facebook user.",
         {"user", "advertisingId", "acceptedTerms"}},
        {"RequestResetPassword", "user/resetPassword", "SessionUser", NoLogin, "Resets a users password.", {"user"}},
        {"RequestReadUserWithAccountToken",
         "user/readUserWithAccountToken",
         "SessionUser",
         NoLogin,
         "Reads a user with a previouslygenerated account token",
         {"token"}},
        {"RequestGenerateAccountToken",
         "user/generateAccountToken",
         "AccountTokenResponse",
         0,
         "Generates a token used to migrate to a new device",
         {}},
        {"RequestRegisterPushId",
         "user/registerPushId",
         "SessionUser",
         0,
         "registers a deviceToken (push id)",
         {"user"}},
        {"RequestUpdateUser", "user/updateUser", "SessionUser", Persisted, "Updates the user", {"user"}},
        {"RequestUpdateUsername",
         "user/updateUsername",
         "SessionUser",
         Persisted,
         "Updates the username for a user",
         {"user"}},
        {"RequestUpdateOnlinePresence",
         "user/updateOnlinePresence",
         "UserStateResponse",
         0,
         "Updates the online presence of the user",
         {}},
        {"RequestReadUser", "user/readOtherUser", "User", 0, "Reads one user from the server.", {"userIds"}},
        {"RequestReadUsers", "user/readUsers", "UserList", 0, "Reads Multiple Users from the server.", {"userIds"}},
        {"RequestReadUserState2",
         "userstate/readUserState2",
         "UserStateResponse",
         0,
         "Reads the user state data from the server, user state type required",
         {"userStateData", "userStateType"}},
        {"RequestWriteUserState2",
         "userstate/writeUserState2",
         "UserStateResponse",
         0,
         "Writes the user state data from the server, user state type required",
         {"userStateData", "userStateType"}},
        {"RequestUserImageUpload",
         "user/imageUpload",
         "UserImageUpload",
         0,
         "request upload parameters for a new user image",
         {}},
        {"RequestUserImageUploadComplete",
         "user/imageUploadComplete",
         "Response",
         0,
         "called when the user image upload is done",
         {}},
        {"RequestRegisterCustomEvent",
         "game/common/registerCustomEvent",
         "Response",
         Persisted,
         "Registers an custom event with the specified eventName, should be used with tracks.",
         {"eventName"}},
        {"RequestRegisterEvents",
         "game/common/events",
         "Response",
         Persisted,
         "Register gui events. [GuiStartup, GuiShown, GuiInteraction, GuiLeft, GuiError]",
         {"header", "events"}},
        {"CreateShareLinkRequest", "sharethelove/createLink", "ShareTheLoveResponse", 0, "", {}},
        {"InstallCountRequest", "sharethelove/installCount", "InstallCountResponse", 0, "", {}},
        {"RequestSettings", "game/common/settings", "Settings", 0, nullptr, {"adConfigId", "user"}},
        {"AcceptTermsRequest", "privacy/acceptTermsOfService", "PrivacyResponse", 0, nullptr, {}},
        {"CancelDataRemovalRequest", "privacy/cancelDataRemoval", "PrivacyResponse", 0, nullptr, {}},
        {"GetPrivacyRequestStatusRequest", "privacy/getPrivacyRequestStatus", "PrivacyResponse", 0, nullptr, {}},
        {"RequestDataDumpRequest", "privacy/requestDataDump", "PrivacyResponse", 0, nullptr, {"email"}},
        {"RequestDataRemovalRequest", "privacy/requestDataRemoval", "PrivacyResponse", 0, nullptr, {}},
        {"RequestCommerceDetails",
         "commerce/readDetails",
         "CommerceDetails",
         0,
         "Gets the available products from the server.",
         {"currency"}},
        {"RequestConsumeBundleProduct",
         "commerce/consumeBundleProduct",
         "CommerceConsumeBundleResponse",
         0,
         "Consumed a bundle product that the user owns.",
         {"productName"}},
        {"RequestConsumeProduct",
         "commerce/consumeProduct",
         "WalletAndInventoryUpdateResponse",
         0,
         "Consumed a product that the user owns. If the product have a sell price it can be requested to be consumed "
         "for currency",
         {"productName", "numberOfProducts", "currency"}},
        {"RequestConsumeProductBatch",
         "commerce/consumeProductBatch",
         "CommerceConsumeProductBatchResponse",
         0,
         "Sends multiple consumeProduct request at once. THIS REQUEST DOES NOT GUARANTEE THAT THE REQUEST IS "
         "TRANSACTIONAL.IF ONE REQUEST FAILS (THIS REQUEST WILL RETURN ERROR) THEN SOME REQUEST MIGHT HAVE BEEN "
         "EXECUTED WHILE SOME HAVE NOT.",
         {"commerceRequests"}},
        {"RequestExchangeRate",
         "commerce/exchangeRate",
         "ExchangeRate",
         0,
         "returns exchange rate for currency",
         {"purchaseCurrency"}},
        {"RequestGetBalance",
         "commerce/getBalance",
         "CommerceWallet",
         0,
         "Get the logged in user's wallet for the chosen currency.",
         {"currency", "localAmount"}},
        {"RequestGetMultipleBalances",
         "commerce/getMultipleBalances",
         "GetMultipleBalancesResponse",
         0,
         "Get multiple wallets for the  logged in user.",
         {"currencies"}},
        {"RequestPurchase",
         "commerce/purchase",
         "User",
         Persisted,
         kPurchase,
         {"product", "currency", "receipt", "receiptTransactionId", "purchaseCurrency", "purchasePrice", "level",
          "purchaseIntent", "campaignKey", "numberOfProducts"}},
        {"RequestPurchase2",
         "commerce/purchase2",
         "Purchase2Response",
         Persisted,
         kPurchase,
         {"product", "currency", "receipt", "receiptTransactionId", "currencies", "purchaseCurrency", "purchasePrice",
          "level", "purchaseIntent", "campaignKey", "numberOfProducts"}},
        {"RequestPurchaseAndConsumeBundleProduct",
         "commerce/purchaseAndConsumeBundleProduct",
         "CommerceConsumeBundleResponse",
         0,
         "Purchase and consume a bundle product.",
         {"product", "currency", "receipt", "receiptTransactionId", "currencies", "purchaseCurrency", "purchasePrice",
          "level", "purchaseIntent", "campaignKey", "numberOfProducts"}},
        {"SyncWalletsRequest",
         "commerce/syncWallets",
         "CommerceWallet",
         Persisted,
         "SyncSourceUserId should be DeviceUserId, UserId should be FacebookUserId",
         {"syncSourceUserId"}},
        {"RequestPurchaseHistory",
         "crosspromo/purchaseHistory",
         "PurchaseHistory",
         0,
         "Retrieves purchase history for a player",
         {}},
        {"RequestAllMyChatThreads",
         "chatthread/getAllMyChatThreads",
         "CacheableChatThreadOverviewList",
         Cacheable,
         "Fetch a cacheable list of all chat threads this user is member of",
         {}},
        {"RequestGetChatThread",
         "chatthread/getChatThread",
         "CacheableChatThread",
         Cacheable,
         "Fetch a cacheable copy of a chat thread",
         {"chatThreadId"}},
        {"RequestStartNewChatThread",
         "chatthread/startNewChatThread",
         "CacheableChatThread",
         Cacheable,
         "Fetch a cacheable copy of a chat thread",
         {"message", "recipientUserIds", "tryFindExistingThread", "system"}},
        {"RequestSendMessageToThread",
         "chatthread/sendMessageToThread",
         "CacheableChatThread",
         Cacheable,
         "Send message to an existing thread",
         {"chatThreadId", "message", "system"}},
        {"RequestInviteToFriendship",
         "friends/inviteFriend",
         "Response",
         0,
         "Send friendship invitation to other user - you will not be friends until invite accepted",
         {"friendUserId"}},
        {"RequestAcceptFriendshipInvite",
         "friends/acceptInvite",
         "Response",
         0,
         "Accept friendship invitation",
         {"friendUserId"}},
        {"RequestDeclineFriendshipInvite",
         "friends/declineInvite",
         "Response",
         0,
         "Decline friendship invitation",
         {"friendUserId"}},
        {"RequestTerminateFriendship",
         "friends/terminateFriendship",
         "Response",
         0,
         "Terminate friendship",
         {"friendUserId"}},
        {"RequestListFriends",
         "friends/listFriends",
         "CacheableFriendshipList",
         Cacheable,
         "List friends and pending invitations sent to you as well as those sent from you",
         {}},
        {"RequestCheckOnlineStatusForUsers",
         "friends/checkOnlineStatus",
         "OnlineStatusResponse",
         0,
         "Check online status for a list of userIds",
         {"friendsToCheck"}},
        {"BeginUpload", "image/beginUpload", "ImageUpload", 0, "Prepares an upload request", {}},
        {"CompleteUpload", "image/completeUpload", "ImageLocation", 0, "Completes the upload request", {"imageUpload"}},
        {"ListUploadedImages", "image/listUploadedImages", "ImageList", 0, "Returns a list of images for user", {}},
    };
    return expected;
}

TEST(Catalogue, EveryClassIsListedWithItsAttributeAnswerAndOwnFields) {
    std::vector<std::string> names;
    for (const auto& expected : Catalogue()) names.push_back(expected.name);
    // Comparing whole lists catches a missing class, an additional one and a changed order in a
    // single step.
    EXPECT_EQ(RequestCatalogue::Names(), names);
    // AcceptTermsRequest has no fields of its own and is not cacheable, so the size of its JSON is
    // the number of common fields. The other classes are measured against this number below.
    const std::size_t commonFields = RequestCatalogue::Create("AcceptTermsRequest")->ToJson().size();
    EXPECT_EQ(commonFields, 15u);
    for (const auto& expected : Catalogue()) {
        const std::string name = expected.name;
        ASSERT_TRUE(RequestCatalogue::Contains(name)) << name;
        auto request = RequestCatalogue::Create(name);
        EXPECT_EQ(request->RecordName(), name);
        const APIAttribute& attribute = request->GetAttribute();
        // Compares addresses, not contents: the request and the catalogue must refer to the same
        // attribute object, and an equal copy would fail.
        EXPECT_EQ(&attribute, &RequestCatalogue::Attribute(name));
        EXPECT_EQ(attribute.uri, expected.uri) << name;
        EXPECT_EQ(RequestCatalogue::AnswerClass(name), expected.answer) << name;
        EXPECT_EQ(attribute.persisted, (expected.flags & Persisted) != 0) << name;
        EXPECT_EQ(attribute.requiresLogin, (expected.flags & NoLogin) == 0) << name;
        // Rows with a null description skip the text comparison but still need a description to be
        // present. The assertion also protects the dereference that follows.
        ASSERT_TRUE(attribute.description.has_value()) << name;
        if (expected.description) {
            EXPECT_EQ(*attribute.description, expected.description) << name;
        }
        EXPECT_EQ(RequestCatalogue::FieldKeys(name), expected.fields) << name;
        // Dereferencing the pointer inside typeid asks for the class of the created object, so the
        // lookup by type must lead to the same attribute as the lookup by name.
        EXPECT_EQ(APIAttribute::GetAttributeFromRequestType(typeid(*request)), &attribute) << name;

        // On the wire: the common fields, the three cache fields of a cacheable request, then
        // the class's own fields, in declaration order.
        std::vector<std::string> keys;
        // Kept in a named variable because the loop walks through items() of it. A temporary
        // inside the range expression could be destroyed before the loop body runs.
        const JsonValue written = request->ToJson();
        for (const auto& [key, value] : written.items()) keys.push_back(key);
        std::vector<std::string> tail = expected.fields;
        // The cache fields go in front of the class's own. For RequestGetChatThread the tail
        // becomes status, cacheKey, cacheTimestamp, chatThreadId.
        if (expected.flags & Cacheable) tail.insert(tail.begin(), {"status", "cacheKey", "cacheTimestamp"});
        // Without this, a request with too few keys would make the subtraction from keys.end()
        // below step in front of the first element.
        ASSERT_GE(keys.size(), tail.size()) << name;
        EXPECT_EQ(std::vector<std::string>(keys.end() - tail.size(), keys.end()), tail) << name;
        // The keys before the tail must number exactly the common ones: RequestGetChatThread
        // writes 19 keys, of which 4 are the tail, leaving 15. An undeclared field in a class
        // therefore fails here even if the tail itself matches.
        EXPECT_EQ(keys.size() - tail.size(), commonFields) << name;
    }
    // An unknown name is reported in two ways: Contains answers false, while Create throws.
    EXPECT_FALSE(RequestCatalogue::Contains("RequestNothing"));
    EXPECT_THROW(RequestCatalogue::Create("RequestNothing"), std::invalid_argument);
}

// Application 1 sends the "/common/" URIs of the catalogue under "/kestro/", except the custom
// event; every other URI, and every URI of other applications, goes out as declared.
TEST(Catalogue, ApplicationOneRewritesTheCommonUrisButTheCustomEvent) {
    // Lists only the URIs that change. The custom event's URI is absent, so the loop expects it
    // unchanged although it contains "/common/".
    const std::map<std::string, std::string> rewritten = {{"game/common/events", "game/kestro/events"},
                                                          {"game/common/settings", "game/kestro/settings"}};
    auto store = std::make_shared<MemoryPersistence>();
    // No HTTP executor is passed, since this test only asks for URLs and sends nothing. The two
    // queues differ just in the application number.
    QueueExecutor one("https://api.test/", 1, store, nullptr, {});
    QueueExecutor other("https://api.test/", 7, store, nullptr, {});
    std::size_t common = 0;
    for (const auto& expected : Catalogue()) {
        const std::string uri = expected.uri;
        const auto found = rewritten.find(uri);
        EXPECT_EQ(one.GetURL(uri), "https://api.test/" + (found == rewritten.end() ? uri : found->second)) << uri;
        EXPECT_EQ(other.GetURL(uri), "https://api.test/" + uri) << uri;
        if (uri.find("/common/") != std::string::npos) ++common;
    }
    // Guards the loop above against passing on a table without such URIs. A new row with
    // "/common/" in its URI changes this count and calls for a decision about the map.
    EXPECT_EQ(common, 3u);  // events, settings and the custom event
}

TEST(Catalogue, SetsOwnFieldsByWireKeyAndRefusesOthers) {
    auto request = RequestCatalogue::Create("RequestAutoRegister");
    RequestCatalogue::SetFields(
        *request,
        JsonValue::parse(R"({"acceptedTerms": true, "user": {"username": "neo", "abTests": {"name": "t"}}})"));
    const JsonValue json = request->ToJson();
    EXPECT_EQ(json["acceptedTerms"], true);
    EXPECT_EQ(json["user"]["username"], "neo");
    // The input gives abTests as a single object, yet it is read back as the first element of an
    // array, so a lone object must be accepted where a list is expected.
    EXPECT_EQ(json["user"]["abTests"][0]["name"], "t");

    // Caught by hand because the message is checked too: it has to name both the class and the
    // refused key. FAIL is reached only if nothing was thrown.
    try {
        RequestCatalogue::SetFields(*request, JsonValue{{"userId", 5}});
        FAIL();
    } catch (const std::invalid_argument& failure) {
        EXPECT_NE(std::string(failure.what()).find("RequestAutoRegister has no field \"userId\""), std::string::npos);
    }
    auto events = RequestCatalogue::Create("RequestRegisterEvents");
    // The key is known here but its value has the wrong type, which is a decoding failure and not
    // an invalid argument. The next line passes something that is not an object at all, and even
    // an empty array is refused as an argument.
    EXPECT_THROW(RequestCatalogue::SetFields(*events, JsonValue{{"events", 5}}), DeserializationException);
    EXPECT_THROW(RequestCatalogue::SetFields(*events, JsonValue::array()), std::invalid_argument);
}

// Gives each test a fresh queue with empty in-memory storage, wired to a fake executor, so no
// network is involved and no queued request carries over from one test to the next.
class CatalogueQueue : public testing::Test {
protected:
    void SetUp() override {
        ConnectorTests::ApplyTestSecrets();
        // The fake and the queue are given the same shared key.
        fake = std::make_shared<ConnectorTests::FakeHttpExecutor>(ConnectorTests::SharedKey());
        // Application 7 is used because its URIs are not rewritten, which lets the tests expect
        // the table's URI unchanged behind the base URL.
        queue = std::make_unique<QueueExecutor>("https://api.test/", 7, std::make_shared<MemoryPersistence>(), fake,
                                                ConnectorTests::SharedKey());
        queue->SetReachability([] { return true; });
        // User id and session are set up front, as many rows of the table describe requests that
        // require a login.
        queue->SetUserId(3);
        queue->SetSession("s");
    }
    // Ownership is shared with the queue, so a test can script answers and read the sent requests
    // while the queue uses the same object.
    std::shared_ptr<ConnectorTests::FakeHttpExecutor> fake;
    std::unique_ptr<QueueExecutor> queue;
};

TEST_F(CatalogueQueue, HandsBackTheDecodedAnswerAsJson) {
    fake->Ok(JsonValue::parse(R"({"dataRequestStatus": {"state": "PENDING", "email": "e@x"}, "extra": 1})"));
    std::optional<CatalogueAnswer> got;
    // The callback writes to a local variable by reference and runs during Update, so the variable
    // has to live until the last Update call.
    RequestCatalogue::Queue(*queue, "RequestDataDumpRequest", JsonValue{{"email", "e@x"}},
                            [&](const CatalogueAnswer& answer) { got = answer; });
    for (int i = 0; i < 2; ++i) queue->Update();
    ASSERT_EQ(fake->sent.size(), 1u);
    EXPECT_EQ(fake->sent[0].json["email"], "e@x");
    // Checks that an answer arrived before asking whether it succeeded, and stops the test before
    // the lines below dereference it.
    ASSERT_TRUE(got && got->Ok());
    EXPECT_EQ((*got->Answer)["dataRequestStatus"]["state"], "PENDING");
    EXPECT_TRUE((*got->Answer)["dataRemovalStatus"].is_null());
    EXPECT_FALSE(got->Answer->contains("extra"));  // written by the record, not echoed
}

// Every class goes out to its URI with its own fields and comes back decoded as its answer class:
// an answer carrying the base status and one key of no class is written back by the record.
TEST_F(CatalogueQueue, EveryClassIsSentToItsUriAndDecodedAsItsAnswer) {
    for (const auto& expected : Catalogue()) {
        // One fake and one queue serve the whole loop. Clearing the recorded requests makes the
        // count of one and index 0 refer to the current row.
        fake->sent.clear();
        fake->Ok(JsonValue{{"status", "OK"}, {"unknownToEveryRecord", 1}});
        std::optional<CatalogueAnswer> got;
        RequestCatalogue::Queue(*queue, expected.name, JsonValue::object(),
                                [&](const CatalogueAnswer& answer) { got = answer; });
        // Ends as soon as the callback has run. Two updates are the limit, so a row that gets no
        // answer fails at the assertions below and does not hang.
        for (int i = 0; i < 2 && !got; ++i) queue->Update();
        ASSERT_EQ(fake->sent.size(), 1u) << expected.name;
        EXPECT_EQ(fake->sent[0].url, std::string("https://api.test/") + expected.uri) << expected.name;
        // The request was queued with an empty object, so this also shows that a class writes its
        // own keys when none of them has been set.
        for (const auto& key : expected.fields) EXPECT_TRUE(fake->sent[0].json.contains(key)) << expected.name << key;
        // The message asks for the error text only if an answer exists, because a missing answer
        // would leave nothing to dereference.
        ASSERT_TRUE(got && got->Ok()) << expected.name << ": " << (got ? got->ErrorMessage() : "no answer");
        EXPECT_EQ((*got->Answer)["status"], "OK") << expected.name;
        EXPECT_FALSE(got->Answer->contains("unknownToEveryRecord")) << expected.name;
    }
}

TEST_F(CatalogueQueue, HandsBackErrorsWithTheirReason) {
    // The scripted answers are used in order: the server error goes to RequestSettings and the
    // status 418 to AcceptTermsRequest.
    fake->ServerError("internal error", "boom").Status(418, "teapot");
    std::vector<CatalogueAnswer> got;
    RequestCatalogue::Queue(*queue, "RequestSettings", JsonValue::object(),
                            [&](const CatalogueAnswer& answer) { got.push_back(answer); });
    // Passing null for the fields is accepted and sets none, as the empty object does in the call
    // above.
    RequestCatalogue::Queue(*queue, "AcceptTermsRequest", nullptr,
                            [&](const CatalogueAnswer& answer) { got.push_back(answer); });
    // Four updates allow two for each request. Both callbacks append to one list, so its order
    // shows which request was answered first.
    for (int i = 0; i < 4; ++i) queue->Update();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[0].Ok());
    EXPECT_EQ(got[0].ErrorReason(), "ServerError");
    EXPECT_EQ(got[0].ErrorMessage(), "Server returned an error \"internal error\" with description \"boom\"");
    EXPECT_EQ(got[1].ErrorReason(), "InvalidHTTPStatusCode");
    EXPECT_EQ(got[1].ErrorMessage(), "invalid status code (418");
}

TEST_F(CatalogueQueue, RetryOptionsReachTheQueue) {
    // Two failures are scripted, one for each update below, so a second attempt would not find the
    // script empty.
    for (int i = 0; i < 2; ++i) fake->TransportFailure();
    std::optional<CatalogueAnswer> got;
    CatalogueQueueOptions options;
    // With limited retries and a limit of 0, the transport failure must reach the callback as
    // ConnectionLost within two updates. If the options were lost on the way to the queue, this
    // outcome would no longer be requested.
    options.limitedRetries = true;
    options.retryLimit = 0;
    RequestCatalogue::Queue(
        *queue, "RequestSettings", JsonValue::object(), [&](const CatalogueAnswer& answer) { got = answer; }, options);
    for (int i = 0; i < 2; ++i) queue->Update();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->ErrorReason(), "ConnectionLost");
}

}  // namespace
