/*
 * Follows a typed request on its way to the wire: Velmora::SerializeRequest turns it into a
 * RawRequest whose requestData holds the JSON body, signing adds timestamp and ticket to that
 * body, and Json() gives the text. The tests check the tracking pairs, the order of the written
 * keys, the text against the JSON library's own, the ticket against known hashes, and the form in
 * which a raw request is stored and read back. Global track variables added by one test are not
 * removed by it, so a test that expects null tracks has to run before it. Signing without explicit
 * secrets depends on the shared test secrets being applied first.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "connector/Velmora.h"
#include "connector/crypto/Encryption.h"
#include "connector/json/RecordDefinition.h"
#include "connector/json/internal/JsonTextWriter.h"
#include "connector/request/InvariantText.h"
#include "connector/request/RequestCatalogue.h"
#include "connector/request/catalogue/AcceptTermsRequest.h"
#include "connector/request/catalogue/CancelDataRemovalRequest.h"
#include "connector/request/catalogue/GetPrivacyRequestStatusRequest.h"
#include "connector/request/catalogue/RequestDataDumpRequest.h"
#include "connector/request/catalogue/RequestDataRemovalRequest.h"
#include "connector/request/catalogue/RequestLogin.h"
#include "connector/request/catalogue/RequestSettings.h"
#include "connector/request/catalogue/RequestUpdateUser.h"
#include "connector/request/internal/RawRequest.h"
#include "connector/store/CacheableRequest.h"
#include "tests/connector/support/CapturedLog.h"
#include "tests/connector/support/TestSecrets.h"

namespace {
using namespace VelmoraConnector;

// Returns the member names in the order in which the object iterates them. Callers compare whole
// vectors, so a key in the wrong place fails a test just as a missing one does.
std::vector<std::string> Keys(const JsonValue& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// The 15 names expected at the front of a serialised body, in written order. Tests that expect
// further fields append them to a copy, so a new common field has to be inserted here at its
// written position.
const std::vector<std::string> CommonKeys = {"userId",         "applicationId",
                                             "applicationKey", "timestamp",
                                             "localTimestamp", "version",
                                             "session",        "ticket",
                                             "platform",       "locale",
                                             "premium",        "deviceModel",
                                             "osVersion",      "applicationActivityStatus",
                                             "tracks"};

// Flattens the tracking pairs into values that gtest can compare and print. A null value stays
// nullopt and so differs from an empty text, while a null key shows up as "<null>".
std::vector<std::pair<std::string, std::optional<std::string>>> Pairs(const RequestBase& request) {
    std::vector<std::pair<std::string, std::optional<std::string>>> pairs;
    // An unset list and an empty one look the same in this result. Telling null tracks from an
    // empty array needs a look at the JSON itself.
    if (!request.tracks) return pairs;
    for (const auto& pair : *request.tracks) pairs.emplace_back(pair->key.value_or("<null>"), pair->value);
    return pairs;
}

TEST(Tracking, AnUntrackedRequestWritesTracksAsNull) {
    RequestSettings request;
    const auto raw = Velmora::SerializeRequest(request);
    // Presence is asserted before the lookup, because a missing key read through a non-const
    // operator[] could pass for a null one. The field must be written as null, not left out.
    ASSERT_TRUE(raw->requestData.contains("tracks"));
    EXPECT_TRUE(raw->requestData["tracks"].is_null());
}

TEST(Tracking, TrackVarReplacesAndMovesThePairToTheEnd) {
    RequestSettings request;
    // The second "a" removes the first pair and appends a new one: a=1, then a=1 b=x, then b=x
    // a=2.
    request.TrackVar("a", "1").TrackVar("b", "x").TrackVar("a", "2");
    using P = std::pair<std::string, std::optional<std::string>>;
    EXPECT_EQ(Pairs(request), (std::vector<P>{{"b", "x"}, {"a", "2"}}));
}

TEST(Tracking, ValuesAreWrittenInTheInvariantCulture) {
    RequestSettings request;
    // Booleans are written capitalised, and Decimal{150, 2} means 150 with two decimal places, so
    // its trailing zero survives as "1.50". An empty TrackValue and an empty optional text both
    // keep their key and get a null value; the pair is not dropped.
    request.TrackVar("flag", true)
        .TrackVar("off", false)
        .TrackVar("price", Decimal{150, 2})
        .TrackVar("ratio", 0.25)
        .TrackVarIConvertible("count", 42)
        .TrackVarIConvertible("none", TrackValue())
        .TrackVar("text", std::optional<std::string>());
    using P = std::pair<std::string, std::optional<std::string>>;
    EXPECT_EQ(Pairs(request), (std::vector<P>{{"flag", "True"},
                                              {"off", "False"},
                                              {"price", "1.50"},
                                              {"ratio", "0.25"},
                                              {"count", "42"},
                                              {"none", std::nullopt},
                                              {"text", std::nullopt}}));
}

TEST(Tracking, InvariantNumberTexts) {
    // The pairs sit on both sides of the switch to exponent form: 1e14 is written out in full and
    // 1e15 becomes "1E+15", while 0.0001 stays plain and 1e-5 becomes "1E-05". The exponent
    // carries a sign and at least two digits.
    const std::vector<std::pair<double, std::string>> doubles = {
        {1.5, "1.5"},    {-2.5, "-2.5"},      {0.1, "0.1"},       {100000, "100000"}, {1e14, "100000000000000"},
        {1e15, "1E+15"}, {1.5e20, "1.5E+20"}, {0.0001, "0.0001"}, {1e-5, "1E-05"},    {123.456, "123.456"},
        {0, "0"}};
    for (const auto& [value, text] : doubles) {
        EXPECT_EQ(InvariantText::Of(value), text) << value;
    }
    // A Decimal is an unscaled integer and a number of decimal places. -5 with three places needs
    // zeros filled in and gives "-0.005"; with no places there is no decimal point at all.
    EXPECT_EQ((Decimal{150, 2}).ToString(), "1.50");
    EXPECT_EQ((Decimal{-5, 3}).ToString(), "-0.005");
    EXPECT_EQ((Decimal{7, 0}).ToString(), "7");
}

TEST(Tracking, BuilderRefusesADuplicateKeyAndKeepsItsOrder) {
    auto builder = TrackVars::Create().Add("z", "1").Add("a", true).Add("m", 2.5);
    // Add throws on a key the builder already has, unlike TrackVar on a request, which replaces
    // it. The refused call must leave the builder usable, with "a" still true.
    EXPECT_THROW(builder.Add("a", "again"), std::invalid_argument);
    RequestSettings request;
    // The request already holds a=old when the builder is applied. The builder's value wins and
    // its order z, a, m is what remains, so no trace of "old" may be left in the list.
    request.TrackVar("a", "old").TrackVars(builder);
    using P = std::pair<std::string, std::optional<std::string>>;
    EXPECT_EQ(Pairs(request), (std::vector<P>{{"z", "1"}, {"a", "True"}, {"m", "2.5"}}));
}

TEST(Tracking, DictionaryEntriesBecomePairs) {
    RequestSettings request;
    // Entries keep the order of the initialiser list, and integers and doubles become text by the
    // invariant rules. The entry without a value stays in the list as a null.
    request.AddTrackVarsFromDictionary({{"n", TrackValue()}, {"i", 7}, {"d", 0.5}, {"s", "text"}});
    using P = std::pair<std::string, std::optional<std::string>>;
    EXPECT_EQ(Pairs(request), (std::vector<P>{{"n", std::nullopt}, {"i", "7"}, {"d", "0.5"}, {"s", "text"}}));
}

TEST(Tracking, GlobalVariablesJoinEveryRequestUnlessTheRequestSetsTheKey) {
    ConnectorTests::CapturedLog log;
    // Adding a global variable under a name already taken replaces the earlier one, so
    // "from-global" must not appear in the output below.
    Velmora::AddGlobalTrackVar(GlobalTrackVar("tracking.global", TrackValue("from-global")));
    Velmora::AddGlobalTrackVar(GlobalTrackVar("tracking.global", TrackValue("replaced")));
    // This value comes from a function that throws when asked. Serialising must go on regardless:
    // the pair is written with a null value and the log names its key.
    Velmora::AddGlobalTrackVar(
        GlobalTrackVar("tracking.broken", []() -> TrackValue { throw std::runtime_error("no"); }));

    RequestSettings plain;
    auto raw = Velmora::SerializeRequest(plain);
    EXPECT_EQ(
        raw->requestData["tracks"],
        (JsonValue::parse(R"([{"key":"tracking.global","value":"replaced"},{"key":"tracking.broken","value":null}])")));
    EXPECT_TRUE(log.Contains("tracking.broken"));

    // A key the request sets itself wins over the global of the same name. Its pair stands first,
    // and the size of 2 is made up of that pair and tracking.broken, so tracking.global is not
    // added a second time.
    RequestSettings own;
    own.TrackVar("tracking.global", "mine");
    raw = Velmora::SerializeRequest(own);
    EXPECT_EQ(raw->requestData["tracks"][0], (JsonValue{{"key", "tracking.global"}, {"value", "mine"}}));
    EXPECT_EQ(raw->requestData["tracks"].size(), 2u);
}

// The request body is written by the connector's own writer; it must be what the JSON library's
// dump() writes, byte for byte, and fail where dump() fails with the same error.
void ExpectWrittenAsDumped(const JsonValue& value) {
    // Writer and library run in separate try blocks, so a throw from one does not hide what the
    // other does. A side that throws leaves its text empty and fills its error; a match therefore
    // needs both to succeed with equal text or both to fail with equal messages.
    std::string dumped, written, dumpError, writeError;
    try {
        dumped = value.dump();
    } catch (const std::exception& failure) {
        dumpError = failure.what();
    }
    try {
        written = JsonTextWriter::Write(value);
    } catch (const std::exception& failure) {
        writeError = failure.what();
    }
    EXPECT_EQ(written, dumped);
    EXPECT_EQ(writeError, dumpError);
}

// Takes its requests from the catalogue's own list of names, so a request added there is covered
// without a change here.
TEST(Serialising, EveryCatalogueRequestIsWrittenAsTheJsonLibraryWritesIt) {
    for (const auto& name : RequestCatalogue::Names()) {
        SCOPED_TRACE(name);
        auto request = RequestCatalogue::Create(name);
        auto raw = Velmora::SerializeRequest(*request);
        // The time and the secrets are passed in, so this test depends neither on the clock nor on
        // what another test has configured.
        Velmora::SignRequestAt(*raw, 1766570000000, ConnectorTests::TestConfig().Secrets());
        // The version is overwritten after signing, so the ticket no longer belongs to it. That
        // does not matter here, as nothing but the written text is compared.
        raw->requestData["version"] = "1.2.3";
        ExpectWrittenAsDumped(raw->requestData);
        EXPECT_EQ(raw->Json(), raw->requestData.dump());
    }
}

// Random trees: strings of every kind of byte (quotes, backslashes, control bytes, DEL, UTF-8
// and broken UTF-8), integers at their limits, floating-point numbers of every kind, nesting.
JsonValue RandomValue(std::mt19937& random, int depth) {
    // Gives a number from 0 to n - 1, so n must be above zero. The output of mt19937 is fixed by
    // the standard, unlike that of the library's distributions, so a seed yields the same picks
    // with every standard library.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Joins zero to five pieces, so the empty string occurs too. No piece begins with a UTF-8
    // continuation byte, which means a lone "\xc3" stays broken whatever follows it; "\xff" is
    // never valid, and "\xed\xa0\x80" encodes a surrogate. Such texts exercise the failing path of
    // the comparison.
    const auto text = [&] {
        static const std::vector<std::string> pieces = {"a",
                                                        "Z",
                                                        " ",
                                                        "\"",
                                                        "\\",
                                                        "/",
                                                        "\n",
                                                        "\t",
                                                        "\x01",
                                                        "\x1f",
                                                        "\x7f",
                                                        "\xc3\xa9",
                                                        "\xe2\x82\xac",
                                                        "\xf0\x9f\x98\x80",
                                                        "\xc3",
                                                        "\xff",
                                                        "\xed\xa0\x80",
                                                        "key",
                                                        "session"};
        std::string s;
        for (int n = pick(6); n > 0; --n) s += pieces[static_cast<std::size_t>(pick(static_cast<int>(pieces.size())))];
        return s;
    };
    // Beyond depth 3 the two container cases, 7 and the default, are out of reach, which bounds
    // the recursion: arrays and objects occur at depths 0 to 3, and depth 4 holds plain values.
    switch (depth > 3 ? pick(7) : pick(9)) {
        case 0:
            return nullptr;
        case 1:
            return pick(2) == 0;
        case 2: {
            static const std::int64_t ints[] = {0, -1, 7, std::numeric_limits<std::int64_t>::min(),
                                                std::numeric_limits<std::int64_t>::max()};
            // The argument of pick has to match the length of the array above it, here 5 and for
            // the doubles 9. A larger one would read past the end.
            return ints[pick(5)];
        }
        case 3:
            // Both values lie above the largest signed 64-bit integer, so writing them through a
            // signed type would turn them negative.
            return pick(2) == 0 ? std::numeric_limits<std::uint64_t>::max() : std::uint64_t{1} << 63;
        case 4: {
            // JSON has no notation for NaN or infinity, and negative zero is easily written
            // without its sign. For these the writer must do just what dump() does.
            static const double floats[] = {0.0,       -0.0,  0.1,           1.0,
                                            -2.5e-300, 1e300, 123456789.125, std::numeric_limits<double>::quiet_NaN(),
                                            HUGE_VAL};
            return floats[pick(9)];
        }
        case 5:
        case 6:
            return text();
        case 7: {
            JsonValue array = JsonValue::array();
            for (int n = pick(4); n > 0; --n) array.push_back(RandomValue(random, depth + 1));
            return array;
        }
        default: {
            JsonValue object = JsonValue::object();
            // Names are random too, so one may come up twice or be empty. A repeated name
            // overwrites the earlier value, and the object then has fewer members than the loop
            // has turns.
            for (int n = pick(4); n > 0; --n) object[text()] = RandomValue(random, depth + 1);
            return object;
        }
    }
}

TEST(Serialising, AnyTreeIsWrittenAsTheJsonLibraryWritesIt) {
    // The fixed seed makes a failing tree come back on every run.
    std::mt19937 random(20270101);
    for (int i = 0; i < 3000; ++i) ExpectWrittenAsDumped(RandomValue(random, 0));
    ExpectWrittenAsDumped(JsonValue::object());
    ExpectWrittenAsDumped(JsonValue::array());
    // RandomValue makes no binary values, so this kind is checked on its own.
    ExpectWrittenAsDumped(JsonValue::binary({1, 2}));
}

TEST(Serialising, RawRequestCarriesTheAttributeAndTheFullJson) {
    RequestUpdateUser request;
    request.user = std::make_shared<SessionUser>();
    request.user->username = "Alice";
    request.user->password = "pw";
    request.version = "1.2.3";
    const auto raw = Velmora::SerializeRequest(request);

    // These values come from what RequestUpdateUser declares about itself, not from the fields set
    // above. Queued is false because serialising alone does not put a request in the queue.
    EXPECT_EQ(raw->URI, "user/updateUser");
    EXPECT_EQ(raw->Description, "Updates the user");
    EXPECT_TRUE(raw->Persisted);
    EXPECT_TRUE(raw->RequiresLogin);
    EXPECT_FALSE(raw->LimitedRetries);
    EXPECT_EQ(raw->RetryLimit, 0);
    EXPECT_FALSE(raw->Queued);
    EXPECT_EQ(raw->RequestType, std::type_index(typeid(RequestUpdateUser)));

    // The request's own field follows the common ones, hence the push at the end.
    std::vector<std::string> expected = CommonKeys;
    expected.push_back("user");
    EXPECT_EQ(Keys(raw->requestData), expected);
    const JsonValue& user = raw->requestData["user"];
    EXPECT_EQ(user["username"], "Alice");
    // The test set only username; the stripped name is written along with it.
    EXPECT_EQ(user["usernameStripped"], "Alice");
    EXPECT_EQ(user["status"], "");
    EXPECT_TRUE(user["abTests"].is_null());
    EXPECT_EQ(raw->requestData["version"], "1.2.3");
    // Serialising leaves the ticket null; it is signing that fills it in.
    EXPECT_TRUE(raw->requestData["ticket"].is_null());
    EXPECT_EQ(raw->version(), "1.2.3");
    EXPECT_EQ(raw->userId(), 0);
}

TEST(Serialising, PrivacyRequestsWriteOnlyTheCommonFieldsExceptTheDataDump) {
    AcceptTermsRequest accept;
    CancelDataRemovalRequest cancel;
    GetPrivacyRequestStatusRequest status;
    RequestDataRemovalRequest removal;
    for (RequestBase* request : std::vector<RequestBase*>{&accept, &cancel, &status, &removal}) {
        // The whole key list is compared, so one extra field in any of these four requests fails.
        // The record name in the message tells which request it was.
        EXPECT_EQ(Keys(Velmora::SerializeRequest(*request)->requestData), CommonKeys) << request->RecordName();
    }
    RequestDataDumpRequest dump;
    dump.email = "me@example.com";
    const auto raw = Velmora::SerializeRequest(dump);
    EXPECT_EQ(raw->URI, "privacy/requestDataDump");
    EXPECT_EQ(raw->requestData["email"], "me@example.com");
    EXPECT_EQ(Keys(raw->requestData).size(), CommonKeys.size() + 1);
}

TEST(Serialising, SettingsRequestCarriesAnEmptyUserByDefault) {
    RequestSettings request;
    const auto raw = Velmora::SerializeRequest(request);
    // The user is an object with default contents, not null, even though nothing was assigned to
    // it.
    ASSERT_TRUE(raw->requestData["user"].is_object());
    EXPECT_EQ(raw->requestData["user"]["userId"], 0);
    EXPECT_TRUE(raw->requestData["adConfigId"].is_null());
}

// A subclass that forgot its own attribute must not borrow its base's URI.
class UndeclaredLogin : public RequestLogin {};

// The attribute is found by the exact runtime type. For the subclass the lookup gives null, and
// serialising throws logic_error instead of sending the request to "user/login".
TEST(Serialising, AClassWithoutItsOwnAttributeCannotBeSerialised) {
    UndeclaredLogin request;
    EXPECT_THROW(Velmora::SerializeRequest(request), std::logic_error);
    EXPECT_EQ(APIAttribute::GetAttributeFromRequestType(typeid(UndeclaredLogin)), nullptr);
    RequestLogin login;
    // The base class goes through the same two calls with success, so the failure above belongs to
    // the subclass alone.
    Velmora::SerializeRequest(login);
    const APIAttribute* attribute = APIAttribute::GetAttributeFromRequestType(typeid(RequestLogin));
    ASSERT_NE(attribute, nullptr);
    EXPECT_FALSE(attribute->requiresLogin);
    EXPECT_EQ(attribute->uri, "user/login");
}

// SignRequest and the two-argument SignRequestAt take no secrets, so the fixture applies the
// shared test secrets before each test.
class Signing : public testing::Test {
protected:
    void SetUp() override { ConnectorTests::ApplyTestSecrets(); }
    // Sets just the parts of a request that go into the ticket, apart from salt and time. A
    // nullopt version or session is stored as null, not left out.
    static RawRequest Raw(const char* uri, std::optional<std::string> version, std::optional<std::string> session) {
        RawRequest raw;
        raw.URI = uri;
        raw.version(std::move(version));
        raw.session(std::move(session));
        return raw;
    }
};

TEST_F(Signing, TicketIsSha1OfSaltVersionMethodSessionAndTime) {
    // Expected tickets: SHA-1 of the concatenation, computed outside.
    struct Case {
        const char* uri;
        std::optional<std::string> version;
        std::optional<std::string> session;
        const char* ticket;
    };
    // The method is the last part of the URI: "game/common/settings" counts as "settings", and
    // "login", having no slash, is used whole. The second and third cases differ only in a null
    // against an empty session and have different tickets, so the two must not be treated alike.
    const std::vector<Case> cases = {
        {"game/common/settings", "1.2.3", "abc123", "12d8a2663f65723bb2e3e966132ad60ab871f6f7"},
        {"game/common/settings", "1.2.3", std::nullopt, "0616abea3dbda0a2e0b1fbb3ba23f5bde622cc0d"},
        {"game/common/settings", "1.2.3", "", "041479f5a8085f5227db08e8d6022c3acec4512b"},
        {"game/common/settings", std::nullopt, "abc123", "03f378dae1de2081ebfe64b82f25f273077c64d4"},
        {"login", "1.2.3", "abc123", "70a85e1708da5638f27c098973d1f3b556b63ceb"},
    };
    for (const auto& c : cases) {
        RawRequest raw = Raw(c.uri, c.version, c.session);
        Velmora::SignRequestAt(raw, 1700000000123);
        EXPECT_EQ(raw.ticket(), c.ticket) << c.uri << " " << c.session.value_or("<null>");
        EXPECT_EQ(raw.timestamp(), "1700000000123");
    }
}

TEST_F(Signing, EachSigningUsesTheTimeItWritesBeside) {
    RawRequest raw = Raw("game/common/settings", "1.0", "s");
    Velmora::SignRequest(raw);
    const auto firstTicket = raw.ticket();
    const auto firstTime = raw.timestamp();
    // The timestamp counts milliseconds. Without the pause both signings could fall in the same
    // one and give the same time and ticket.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    Velmora::SignRequest(raw);
    EXPECT_NE(raw.ticket(), firstTicket);
    EXPECT_NE(raw.timestamp(), firstTime);

    // The parts are the salt, version "1.0", method "settings", session "s" and the time, so the
    // doubled s is no slip. The time is read back from the request, which proves that the ticket
    // was made with the very timestamp written next to it.
    std::string expected =
        Encryption::sha1(std::string(ConnectorTests::SigningSalt) + "1.0settingss" + *raw.timestamp());
    // The ticket is lower-case hex, so the digest is lowered before comparing. The unsigned char
    // parameter matters because tolower is undefined for negative values.
    std::transform(expected.begin(), expected.end(), expected.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(raw.ticket(), expected);
    EXPECT_EQ(raw.ticket()->size(), 40u);
}

// A cacheable request as the later catalogue declares them.
class RequestCachedUser : public CacheableRequest<User> {
public:
    std::int64_t otherUserId = 0;

    // Hands the field and its written name to the visitor. The fields of CacheableRequest are
    // written ahead of this one, as the key order expected below shows.
    template <class V>
    void Fields(V& v) {
        v("otherUserId", otherUserId);
    }
    VELMORA_REQUEST_INLINE(RequestCachedUser, CacheableRequest<User>, {.uri = "user/cached"})
};

TEST(Serialising, CacheableRequestCarriesTheCopyItHolds) {
    auto copy = std::make_shared<User>();
    copy->cacheKey = "v7";
    copy->cacheTimestamp = "1700000000000";
    RequestCachedUser request;
    // Copying from null is allowed and leaves the keys already taken in place; it does not clear
    // them.
    request.CopyCacheKeys(copy).CopyCacheKeys(nullptr);
    const auto raw = Velmora::SerializeRequest(request);
    std::vector<std::string> expected = CommonKeys;
    for (const char* key : {"status", "cacheKey", "cacheTimestamp", "otherUserId"}) expected.push_back(key);
    EXPECT_EQ(Keys(raw->requestData), expected);
    EXPECT_EQ(raw->requestData["cacheKey"], "v7");
    EXPECT_EQ(raw->requestData["cacheTimestamp"], "1700000000000");
    EXPECT_TRUE(raw->requestData["status"].is_null());
}

TEST(RawRequestForm, StoredFormHasTheQueueFlagsAndTheJsonText) {
    RawRequest raw;
    raw.URI = "user/updateUser";
    raw.Persisted = true;
    raw.Description = "Updates the user";
    raw.RequiresLogin = true;
    raw.LimitedRetries = true;
    raw.RetryLimit = 3;
    raw.Retries = 1;
    // The body holds a null on purpose: it has to survive the trip through text as a null member
    // and not vanish.
    raw.requestData = JsonValue{{"userId", 9}, {"session", nullptr}};
    raw.RequestType = std::type_index(typeid(RequestUpdateUser));
    raw.Queued = true;

    const JsonValue stored = raw.ToJson();
    // RequestType and Queued are absent from the stored keys. They describe a request within the
    // running process, so after reading back the type is unset and Queued is false, although both
    // were set here.
    EXPECT_EQ(Keys(stored), (std::vector<std::string>{"URI", "Persisted", "Description", "RequiresLogin",
                                                      "LimitedRetries", "RetryLimit", "Retries", "Json"}));
    // The body is kept as a string of JSON text inside the stored object, not as a nested object.
    // ReadJson parses that text to rebuild requestData.
    EXPECT_EQ(stored["Json"], R"({"userId":9,"session":null})");

    RawRequest back;
    back.ReadJson(stored);
    EXPECT_EQ(back.URI, raw.URI);
    EXPECT_TRUE(back.Persisted);
    EXPECT_EQ(back.RetryLimit, 3);
    EXPECT_EQ(back.Retries, 1);
    EXPECT_EQ(back.requestData, raw.requestData);
    EXPECT_FALSE(back.RequestType.has_value());
    EXPECT_FALSE(back.Queued);
}

TEST(RawRequestForm, AccessorsReadTheDictionaryAndRefuseMissingKeys) {
    RawRequest raw;
    // A key that is missing throws, while a key that is present with null reads as nullopt. The
    // second half of the test shows that other case for the session.
    EXPECT_THROW(raw.userId(), std::out_of_range);
    EXPECT_THROW(raw.session(), std::out_of_range);
    // The number does not fit in 32 bits, so an id narrowed to int on either way would come back
    // changed.
    raw.userId(1234567890123);
    raw.session(std::nullopt);
    EXPECT_EQ(raw.userId(), 1234567890123);
    EXPECT_EQ(raw.session(), std::nullopt);
    EXPECT_TRUE(raw.requestData["session"].is_null());
    // The body must be a JSON object. An array is well-formed JSON but has no named members for
    // the accessors, and it is refused.
    EXPECT_THROW(raw.SetJson("[1,2]"), DeserializationException);
}

}  // namespace
