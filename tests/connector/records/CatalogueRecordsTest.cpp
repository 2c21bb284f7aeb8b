/*
 * Exercises the connector's commerce, cache, chat and request types from the outside, without a
 * server. Records are either filled in by hand or decoded from short JSON texts with
 * DeserializeResponse, and then queried through their accessors. Requests go the other way:
 * RequestJson serializes them and parses the text again, so the checks see the names and nulls
 * that are really written. The time zone tests share one piece of process-wide state, the TZ
 * variable, which their fixture saves and restores around each test. The cache test depends on
 * call order, since a record has to be stored before a CACHE_OK answer can bring it back.
 */
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "connector/VelmoraConnector.h"
#include "connector/json/JsonValue.h"
#include "connector/request/internal/RawRequest.h"

namespace {
using namespace VelmoraConnector;
using namespace std::chrono;

// Builds an offer with unlimited supply. The end is in milliseconds since the Unix epoch, with -1
// for an open-ended offer. availableItems is left at its default, so a test that depends on it
// must set it.
std::shared_ptr<CommerceProductOffer> Offer(std::optional<std::string> key, List<std::string> names,
                                            std::int64_t ends) {
    auto offer = std::make_shared<CommerceProductOffer>();
    offer->campaignKey = std::move(key);
    offer->productNames = std::move(names);
    offer->offerEnds = ends;
    offer->limitedSupply = -1;
    return offer;
}

// Takes an optional name so that a test can build a product with no name at all, which offer
// lookup treats differently from a named one.
CommerceProduct Product(std::optional<std::string> name) {
    CommerceProduct product;
    product.name = std::move(name);
    return product;
}

// The cut is at the first colon, so "a:b:c" gives "a" and not "a:b", and a key without a colon
// comes back whole. A leading colon leaves an empty string, which is distinct from the null that a
// missing key gives.
TEST(CommerceOffers, CampaignKeyWithoutVersionIsThePartBeforeTheFirstColon) {
    const struct {
        std::optional<std::string> key;
        std::optional<std::string> expected;
    } cases[] = {{"spring:2", "spring"},      {"a:b:c", "a"}, {"plain", "plain"}, {":1", ""}, {"", ""},
                 {std::nullopt, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(Offer(c.key, std::nullopt, -1)->GetCampaignKeyNoVersion(), c.expected) << c.key.value_or("null");
    }
}

TEST(CommerceOffers, OffersAreFoundByProductName) {
    CommerceDetails details;
    EXPECT_FALSE(details.HasOffers());
    EXPECT_EQ(details.GetFurthestOfferEndDate(), std::nullopt);
    // The list covers three shapes: an offer with no product list, one with two names, and one
    // whose list holds a null entry. "coins" stands in both the second and third offers, so the
    // lookup below also fixes that the earliest match in list order wins.
    details.offers = std::vector<std::shared_ptr<CommerceProductOffer>>{
        Offer("none", std::nullopt, -1), Offer("first", std::vector<std::optional<std::string>>{"gems", "coins"}, -1),
        Offer("second", std::vector<std::optional<std::string>>{"coins", std::nullopt}, -1)};
    EXPECT_TRUE(details.HasOffers());
    EXPECT_FALSE(details.HasTimeLimitedOffer());
    EXPECT_EQ(details.GetFurthestOfferEndDate(), std::nullopt);  // every offer open-ended
    EXPECT_EQ(details.GetOfferForProduct(Product("coins"))->campaignKey, "first");
    EXPECT_TRUE(details.HasOfferForProduct(Product("gems")));
    EXPECT_FALSE(details.HasOfferForProduct(Product("skins")));
    // A product without a name is not matched by a null entry.
    EXPECT_EQ(details.GetOfferForProduct(Product(std::nullopt)), nullptr);
    // An offer whose product list is null matches no product, and asking it must not dereference
    // the missing list.
    EXPECT_FALSE(details.offers->at(0)->HasOfferForProduct(Product("gems")));
}

// The sentinels differ by field: 0 means none for availableItems, while -1 means unset for
// limitedSupply and offerEnds. A supply of 0 therefore still counts as limited, and an end of 0 is
// a real date, the epoch itself. A check such as "greater than zero" on those two would fail here.
TEST(CommerceOffers, FlagsFollowTheirSentinels) {
    CommerceProductOffer offer;
    offer.availableItems = 0;
    offer.limitedSupply = -1;
    offer.offerEnds = -1;
    EXPECT_FALSE(offer.HasAvailableItems());
    EXPECT_FALSE(offer.HasLimitedSupply());
    EXPECT_FALSE(offer.HasEndDate());
    offer.availableItems = 3;
    offer.limitedSupply = 0;
    offer.offerEnds = 0;
    EXPECT_TRUE(offer.HasAvailableItems());
    EXPECT_TRUE(offer.HasLimitedSupply());
    EXPECT_TRUE(offer.HasEndDate());
}

// Both texts are compared whole, so renaming, reordering or adding a field changes the expected
// string. The wallet's text also ends with its cache identifier, which is built from the currency:
// currency 2 gives CommerceWallet_2.
TEST(CommerceOffers, TextFormsListEveryField) {
    auto offer = Offer("k:1", std::vector<std::optional<std::string>>{"a", "b"}, 5);
    offer->availableItems = 2;
    EXPECT_EQ(offer->ToString(),
              "[CommerceProductOffer: campaignKey=k:1, productNames=[a, b], availableItems=2, offerEnds=5, "
              "limitedSupply=-1]");
    CommerceWallet wallet;
    wallet.userId = 9;
    wallet.applicationId = 3;
    wallet.currency = 2;
    wallet.amount = 150;
    wallet.autoRefillTimestamp = 77;
    EXPECT_EQ(wallet.ToString(),
              "[CommerceWallet: userId=9, applicationId=3, currency=2, amount=150, autoRefillTimestamp=77, "
              "CacheIdentifier=CommerceWallet_2]");
}

// Lets a test switch the local time zone and puts the old one back afterwards. TZ belongs to the
// whole process, so without the restore later tests would run in whichever zone was used last.
class OfferTimeZone : public testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    void TearDown() override {
        // A variable that was unset before is removed again rather than set to an empty text,
        // because the two are different states for the C library.
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // Takes a POSIX zone rule, in which the sign is reversed: "JST-9" is nine hours ahead of UTC
    // and "HST10" is ten hours behind. Such rules carry their own offsets, so no installed zone
    // database is needed. tzset makes the C library pick up the new value.
    static void Use(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    // Holds a copy, since the pointer from getenv may stop being valid once setenv changes the
    // variable. Empty means TZ was not set.
    std::optional<std::string> saved_;
};

// The end is shown on the device's wall clock with the offset in force at the end itself, not
// today's: a summer end in a zone with daylight saving is two hours ahead of UTC, a winter one.
TEST_F(OfferTimeZone, EndDateIsTheLocalWallClockAtThatInstant) {
    // One hour ahead of UTC in winter and two in summer, switching in March and October. The two
    // ends below lie on either side of the switch, so using one fixed offset for both would fail
    // one of the checks.
    Use("CET-1CEST,M3.5.0,M10.5.0/3");
    const auto summer = sys_days{2026y / July / 1} + 12h;
    const auto winter = sys_days{2026y / January / 15} + 12h;
    auto atSummer = Offer("s", std::nullopt, duration_cast<milliseconds>(summer.time_since_epoch()).count());
    auto atWinter = Offer("w", std::nullopt, duration_cast<milliseconds>(winter.time_since_epoch()).count());
    // GetEndDate returns a time point already shifted to local time, so its count is not a UTC
    // instant. Noon UTC on 1 July reads as 14:00, and noon on 15 January as 13:00.
    EXPECT_EQ(atSummer->GetEndDate().time_since_epoch(), duration_cast<milliseconds>(summer.time_since_epoch() + 2h));
    EXPECT_EQ(atWinter->GetEndDate().time_since_epoch(), duration_cast<milliseconds>(winter.time_since_epoch() + 1h));

    CommerceDetails details;
    // The open-ended offer sits among the dated ones to show that its -1 neither hides the time
    // limit nor takes part in the search for the latest end.
    details.offers =
        std::vector<std::shared_ptr<CommerceProductOffer>>{atWinter, Offer("open", std::nullopt, -1), atSummer};
    EXPECT_TRUE(details.HasTimeLimitedOffer());
    EXPECT_EQ(details.GetFurthestOfferEndDate(), atSummer->GetEndDate());

    Use("IST-5:30");
    // An end of 0 is converted like any other. The offset of 5 hours 30 minutes is 330 minutes,
    // which also shows that offsets are not rounded to whole hours.
    EXPECT_EQ(Offer("epoch", std::nullopt, 0)->GetEndDate().time_since_epoch(), milliseconds(minutes(330)));
}

// An end from the server may be any int64: past the system clock's range (about 2262 with
// nanosecond ticks) or at the int64 limit, the end stays in order and never wraps into the past.
TEST_F(OfferTimeZone, FarAndHostileEndsStayInOrderWithoutOverflow) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    // The first whole millisecond that no longer fits a signed 64-bit count of nanoseconds. Going
    // through such a clock would overflow here, so the conversion has to stay in milliseconds.
    const std::int64_t pastNanoseconds = duration_cast<milliseconds>(nanoseconds::max()).count() + 1;
    const std::int64_t year3000 =
        duration_cast<milliseconds>((sys_days{3000y / January / 1}).time_since_epoch()).count();
    // Expected values are the end plus the zone offset in milliseconds: nine hours is 32400000,
    // ten hours is 36000000. Where that sum would leave the int64 range it stops at the limit, so
    // max - 1 in JST gives max and min + 1 in HST gives min.
    const struct {
        const char* zone;
        std::int64_t ends;
        std::int64_t local;
    } cases[] = {
        {"JST-9", year3000, year3000 + 9 * 3600000},
        {"JST-9", pastNanoseconds, pastNanoseconds + 9 * 3600000},
        {"JST-9", max - 1, max},  // saturates
        {"JST-9", max, max},
        {"HST10", min, min},
        {"HST10", min + 1, min},
        {"HST10", year3000, year3000 - 10 * 3600000},
    };
    for (const auto& c : cases) {
        Use(c.zone);
        EXPECT_EQ(Offer("far", std::nullopt, c.ends)->GetEndDate().time_since_epoch().count(), c.local)
            << c.zone << " " << c.ends;
    }

    Use("JST-9");
    CommerceDetails details;
    // The furthest end is in second place, so returning the first or last offer would fail. max -
    // 5 saturates to max once nine hours are added; had it wrapped, it would have become a date
    // far in the past and lost to the others.
    details.offers = std::vector<std::shared_ptr<CommerceProductOffer>>{
        Offer("soon", std::nullopt, 1700000000000), Offer("hostile", std::nullopt, max - 5),
        Offer("2262", std::nullopt, pastNanoseconds), Offer("3000", std::nullopt, year3000)};
    EXPECT_EQ(details.GetFurthestOfferEndDate(), details.offers->at(1)->GetEndDate());
    EXPECT_GT(details.offers->at(3)->GetEndDate(), details.offers->at(2)->GetEndDate());
    EXPECT_GT(details.offers->at(2)->GetEndDate(), details.offers->at(0)->GetEndDate());
}

// Where a list is expected, a lone object or string is accepted as a list of one. Here products,
// prices, offers and productNames come as single values, while awards comes as an array.
TEST(CommerceRecords, ListsArriveAsArraysOrSingleValues) {
    auto details = Velmora::DeserializeResponse<CommerceDetails>(R"({
        "status": "OK", "cacheKey": "v3",
        "products": {"productId": 4, "name": "gems", "prices": {"currency": 1, "amount": 99},
                     "walletAmount": {"currency": 2, "amount": 50}, "config": "{\"x\":1}"},
        "awards": [{"awardId": "a1", "awardPrice": {"currency": 1, "amount": 5}}],
        "offers": {"campaignKey": "c:1", "productNames": "gems", "offerEnds": -1, "limitedSupply": 10}})");
    ASSERT_EQ(details->products->size(), 1u);
    const auto& product = *details->products->at(0);
    EXPECT_EQ(product.prices->at(0)->amount, 99);
    EXPECT_TRUE(product.HasAmount());
    // Amount reads walletAmount, which is 50 here, and not the price of 99.
    EXPECT_EQ(product.Amount(), 50);
    // config is itself JSON carried inside a string. Decoding removes the escapes but leaves the
    // content as text.
    EXPECT_EQ(product.config, R"({"x":1})");
    EXPECT_EQ(details->awards->at(0)->awardPrice->amount, 5);
    EXPECT_TRUE(details->HasOfferForProduct(product));
    EXPECT_EQ(details->CacheIdentifier(), "commerceDetails");
    // The key is the record's type name, an underscore and its CacheIdentifier.
    EXPECT_EQ(VelmoraCache::GenerateCacheKey(*details), "CommerceDetails_commerceDetails");
    // Amount and HasAmount are not part of the record.
    EXPECT_FALSE(product.ToJson().contains("Amount"));
    // Without a wallet amount the accessor gives 0, so HasAmount is what tells a missing amount
    // from a real zero.
    EXPECT_FALSE(CommerceProduct().HasAmount());
    EXPECT_EQ(CommerceProduct().Amount(), 0);
}

// The input also holds "_organicUser" with the opposite value and an unrelated key. Neither may
// affect the result, and neither appears when the record is written again.
TEST(CommerceRecords, PurchaseHistoryCarriesOnlyItsTwoMembers) {
    auto history = Velmora::DeserializeResponse<PurchaseHistory>(
        R"({"organicUser": true, "historicUserPurchases": {"productName": "gems", "noOfProductPurchases": 3},
            "_organicUser": false, "other": 1})");
    EXPECT_TRUE(history->IsOrganicUser());
    ASSERT_TRUE(history->HasHistoricPurchases());
    EXPECT_EQ(history->HistoricPurchases()->at(0)->ProductName(), "gems");
    EXPECT_EQ(history->HistoricPurchases()->at(0)->NumProductPurchases(), 3);
    // The whole text is compared, which fixes the member order, the null written for an absent
    // status, and that the purchase read as a single object is written back as an array.
    EXPECT_EQ(
        history->ToJsonText(),
        R"({"status":null,"organicUser":true,"historicUserPurchases":[{"productName":"gems","noOfProductPurchases":3}]})");
    EXPECT_FALSE(PurchaseHistory().HasHistoricPurchases());
}

TEST(CommerceRecords, BatchAnswerListsTheFailedConsumptions) {
    auto answer = Velmora::DeserializeResponse<CommerceConsumeProductBatchResponse>(
        R"({"unsuccessfulCommerceRequests": "gems", "newBalances": {"currency": 1, "amount": 7},
            "newInventory": [{"name": "coins", "count": 2}]})");
    EXPECT_EQ(answer->unsuccessfulCommerceRequests->size(), 1u);
    EXPECT_EQ(answer->newBalances->at(0)->amount, 7);
    EXPECT_EQ(answer->newInventory->at(0)->count, 2);
}

TEST(CacheIdentities, EveryCachedRecordNamesItsCopy) {
    CommerceWallet wallet;
    wallet.currency = 3;
    CacheableChatThread thread;
    thread.ChatThreadId = 77;
    // The record member is a reference bound to temporaries in some rows. Brace initialization of
    // the aggregate extends their lives to that of the array. Binding to the base type keeps each
    // object's real type, which is where the key's prefix comes from.
    const struct {
        const CachedResponse& record;
        const char* key;
    } cases[] = {{wallet, "CommerceWallet_CommerceWallet_3"},
                 {CommerceWalletsResponse(), "CommerceWalletsResponse_CommerceWalletsResponse"},
                 {thread, "CacheableChatThread_chatThread_77"},
                 {CacheableChatThreadOverviewList(), "CacheableChatThreadOverviewList_myChatThreadsList"},
                 {CacheableFriendshipList(), "CacheableFriendshipList_friendshipList"}};
    for (const auto& c : cases) EXPECT_EQ(VelmoraCache::GenerateCacheKey(c.record), c.key);
    // The static forms give the same identifiers without a record at hand, so a caller can look up
    // a copy knowing just the thread id.
    EXPECT_EQ(CacheableChatThread::GetCachedIdentifier(77), "chatThread_77");
    EXPECT_EQ(CacheableChatThreadOverviewList::GetCachedIdentifier(), "myChatThreadsList");
}

// The first answer carries the products and is stored and handed back as the same object. The
// second has the status CACHE_OK and the same cache key but no products, so the "gems" found at
// the end can come from nowhere but the stored copy.
TEST(CacheIdentities, ACacheOkAnswerGivesTheStoredCopy) {
    VelmoraCache cache(std::make_shared<MemoryPersistence>());
    auto fresh = Velmora::DeserializeResponse<CommerceDetails>(
        R"({"status": "OK", "cacheKey": "v1", "products": [{"name": "gems"}]})");
    EXPECT_EQ(cache.DoCache(fresh), fresh);
    auto current = Velmora::DeserializeResponse<CommerceDetails>(R"({"status": "CACHE_OK", "cacheKey": "v1"})");
    EXPECT_TRUE(current->IsCacheOk());
    auto copy = cache.DoCache(current);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->products->at(0)->name, "gems");
}

// The C++ members and the JSON keys differ, in case as with ChatThreadId and chatThreadId, or in
// the whole name as with MembersList and members. Reading and writing must both use the JSON
// spelling.
TEST(ChatRecords, KeysTravelInTheirWireSpelling) {
    auto thread = Velmora::DeserializeResponse<CacheableChatThread>(
        R"({"chatThreadId": 77, "members": [1, 2],
            "messages": {"message": "hi", "senderUserId": 1, "timestamp": 5, "seenByRequestingUser": true}})");
    EXPECT_EQ(thread->ChatThreadId, 77);
    EXPECT_EQ(thread->MembersList->size(), 2u);
    ASSERT_EQ(thread->MessagesList->size(), 1u);
    EXPECT_EQ(thread->MessagesList->at(0)->Message, "hi");
    EXPECT_TRUE(thread->MessagesList->at(0)->SeenByRequestingUser);
    EXPECT_EQ(thread->CacheIdentifier(), "chatThread_77");
    const JsonValue written = thread->ToJson();
    EXPECT_FALSE(written.contains("ChatThreadId"));
    EXPECT_EQ(written["messages"][0]["senderUserId"], 1);

    auto overview = Velmora::DeserializeResponse<CacheableChatThreadOverviewList>(
        R"({"chatThreadsStripped": {"chatThreadId": 4, "threadMemberUserIds": [1, 9], "lastUpdated": 12}})");
    EXPECT_EQ(overview->ChatThreads->at(0)->ThreadMemberUserIdsList->at(1), 9);
    auto friends = Velmora::DeserializeResponse<CacheableFriendshipList>(
        R"({"users": {"userId": 5}, "pendingFriendshipRequestsReceived": [], "pendingFriendshipRequestsSent": null})");
    EXPECT_EQ(friends->users->at(0)->userId, 5);
    // An empty array and a null stay distinct: the first gives a list with no entries, the second
    // no list.
    EXPECT_TRUE(friends->pendingFriendshipRequestsReceived->empty());
    EXPECT_FALSE(friends->pendingFriendshipRequestsSent.has_value());
    auto online = Velmora::DeserializeResponse<OnlineStatusResponse>(
        R"({"onlineStatuses": {"userId": 5, "online": true, "applicationActivityId": 2, "timeSinceLastSeen": 30}})");
    EXPECT_TRUE(online->onlineStatuses->at(0)->online);
}

// Parses the serialized body back, so tests can compare single fields without depending on the
// layout of the full text.
JsonValue RequestJson(RequestBase& request) {
    return JsonValue::parse(Velmora::SerializeRequest(request)->Json());
}

// CopyCacheKeys takes the key and timestamp from the copy already held, so that the request can
// tell the server which version that is.
TEST(CatalogueRequests, ChatThreadIdTravelsAsChatThreadId) {
    ChatRequests::RequestGetChatThread request;
    request.ChatThreadId = 77;
    auto held = std::make_shared<CacheableChatThread>();
    held->cacheKey = "k7";
    held->cacheTimestamp = "t7";
    request.CopyCacheKeys(held);
    const JsonValue json = RequestJson(request);
    EXPECT_EQ(json["chatThreadId"], 77);
    EXPECT_FALSE(json.contains("ChatThreadId"));
    EXPECT_EQ(json["cacheKey"], "k7");
    EXPECT_EQ(json["cacheTimestamp"], "t7");
    EXPECT_TRUE(json["status"].is_null());
}

TEST(CatalogueRequests, ABatchWritesEachConsumptionWhole) {
    RequestConsumeProductBatch batch;
    // The list is optional and must be given a value before the loop, since push_back through an
    // empty optional is undefined behaviour.
    batch.commerceRequests = std::vector<std::shared_ptr<RequestConsumeProduct>>{};
    for (const char* name : {"gems", "coins"}) {
        auto consume = std::make_shared<RequestConsumeProduct>();
        consume->productName = name;
        consume->numberOfProducts = 2;
        batch.commerceRequests->push_back(consume);
    }
    const JsonValue json = RequestJson(batch);
    ASSERT_TRUE(json["commerceRequests"].is_array());
    ASSERT_EQ(json["commerceRequests"].size(), 2u);
    // Looks at the second element, so that a batch which wrote just its first request properly, or
    // repeated it, would fail.
    const JsonValue& second = json["commerceRequests"][1];
    EXPECT_EQ(second["productName"], "coins");
    EXPECT_EQ(second["numberOfProducts"], 2);
    EXPECT_TRUE(second.contains("userId"));  // common fields included
    EXPECT_TRUE(second.contains("tracks"));
}

// The getter reports 0 for an unset id, but the JSON carries null. Writing the getter's value
// would lose the difference between unset and zero.
TEST(CatalogueRequests, SyncSourceIsNullUntilSet) {
    SyncWalletsRequest request;
    EXPECT_EQ(request.SyncSourceUserId(), 0);
    EXPECT_TRUE(RequestJson(request)["syncSourceUserId"].is_null());
    request.SyncSourceUserId(42);
    EXPECT_EQ(RequestJson(request)["syncSourceUserId"], 42);
}

TEST(CatalogueRequests, ConstructorArgumentsFillTheirFields) {
    Item state;
    state.name = "level";
    state.count = 12;
    // The constructor serializes the state at once into compact JSON text, and userStateData holds
    // that text rather than an object. GetUserState parses it back into the type the caller names,
    // as the echoed response shows.
    RequestWriteUserState2 write("progress", state);
    EXPECT_EQ(write.userStateType, "progress");
    EXPECT_EQ(write.userStateData, R"({"name":"level","count":12})");
    UserStateResponse echoed;
    echoed.userStateData = write.userStateData;
    EXPECT_EQ(echoed.GetUserState<Item>()->count, 12);

    // Text that is not a record is a decoding error a host can catch without the JSON library.
    echoed.userStateData = "{not json";
    EXPECT_THROW(echoed.GetUserState<Item>(), DeserializationException);
    // This is valid JSON, but an array rather than an object, so a successful parse alone is not
    // enough. It ends in the same exception type as malformed text.
    echoed.userStateData = "[1]";
    EXPECT_THROW(echoed.GetUserState<Item>(), DeserializationException);
    User user;
    user.publicClientReadState = "";
    EXPECT_THROW(user.GetPublicClientReadState<Item>(), DeserializationException);

    EXPECT_EQ(RequestReadUserState2("progress").userStateType, "progress");
    EXPECT_EQ(RequestReadUserWithAccountToken("tok").token, "tok");
}

TEST(CatalogueRequests, PurchaseFieldsKeepTheirOrderAndTheReceiptAsGiven) {
    RequestPurchase2 purchase;
    purchase.product = std::make_shared<CommerceProduct>(Product("gems"));
    purchase.receipt = "{\"raw\": \"\\u00e9 receipt\"}";
    purchase.currencies = std::vector<std::int32_t>{1, 2};
    const JsonValue json = RequestJson(purchase);
    EXPECT_EQ(json["receipt"], purchase.receipt);
    EXPECT_EQ(json["currencies"], JsonValue::parse("[1, 2]"));
    EXPECT_EQ(json["product"]["name"], "gems");
    // The product has no wallet amount, yet the key is still written: unset members of a nested
    // record are not left out.
    EXPECT_TRUE(json["product"].contains("walletAmount"));
}

}  // namespace
