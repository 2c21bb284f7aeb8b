/*
 * Checks how records are decoded from JSON text and written back: lists that arrive as one value,
 * null against empty, missing and unknown keys, and the path reported for a value of the wrong
 * kind. The tests mostly decode a short literal through Velmora::DeserializeResponse and look at
 * the members. Lists puts a list with its own converter beside plain ones, so both sets of rules
 * can be seen on similar input. The global list converter is process-wide state: a test that wants
 * it holds a GlobalConverter, and the refusal test needs it off.
 */
#include <gtest/gtest.h>

#include "connector/Velmora.h"
#include "connector/json/RecordDefinition.h"
#include "connector/records/SessionUser.h"
#include "connector/records/Settings.h"
#include "connector/response/SingleOrArrayConverters.h"

namespace {
using namespace VelmoraConnector;

// A record with one list of each kind: a per-type converter and a plain list.
class Lists : public Response {
public:
    List<KeyValue> converted;
    List<KeyValue> plain;
    List<std::string> plainTexts;

    template <class V>
    void Fields(V& v) {
        // The third argument ties this list to its own converter, so it follows that converter's
        // rules whatever the global switch says. The two lists below pass none and do follow the
        // switch.
        v("converted", converted, KeyValueConverter{});
        v("plain", plain);
        v("plainTexts", plainTexts);
    }
    VELMORA_RECORD_INLINE(Lists, Response)
};

// Turns the global list converter on for one test and off again.
class GlobalConverter {
public:
    GlobalConverter() { Velmora::SetAutoSingleOrArrayConverter(true); }
    // Runs even when a failed ASSERT leaves the test early, so later tests start with the switch
    // off. It sets false rather than an earlier value, so instances must not overlap.
    ~GlobalConverter() { Velmora::SetAutoSingleOrArrayConverter(false); }
};

TEST(SingleOrArray, PerTypeConverterAcceptsOneValueAnArrayOrNull) {
    struct Case {
        const char* json;
        // nullopt means the list itself is unset, which differs from 0, a list that is there but
        // empty.
        std::optional<std::size_t> size;
    };
    const std::vector<Case> cases = {
        {R"({"converted": {"key": "k", "value": "v"}})", 1},
        {R"({"converted": [{"key": "a"}, {"key": "b"}]})", 2},
        {R"({"converted": []})", 0},
        {R"({"converted": null})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& c : cases) {
        auto record = Velmora::DeserializeResponse<Lists>(c.json);
        // ASSERT ends the test on a mismatch, so the size below is read from a list that exists.
        ASSERT_EQ(record->converted.has_value(), c.size.has_value()) << c.json;
        if (c.size) {
            EXPECT_EQ(record->converted->size(), *c.size) << c.json;
        }
    }
    // Looks inside the wrapped value, which the size check cannot do. It relies on the single
    // object staying first in the table.
    auto one = Velmora::DeserializeResponse<Lists>(cases[0].json);
    EXPECT_EQ((*one->converted)[0]->key, "k");
    EXPECT_EQ((*one->converted)[0]->value, "v");
}

TEST(SingleOrArray, NamedConvertersOfTheUserRecordsAcceptSingleValues) {
    auto user = Velmora::DeserializeResponse<SessionUser>(
        R"({"velmoraTags": "vip", "applications": 4, "abTests": {"name": "t", "group": "B"},
          "inventory": [{"name": "gem", "count": 3}]})");
    // The lines below dereference all four, so an unset one must stop the test here.
    ASSERT_TRUE(user->velmoraTags && user->applications && user->abTests && user->inventory);
    EXPECT_EQ(*user->velmoraTags, (std::vector<std::optional<std::string>>{"vip"}));
    EXPECT_EQ(*user->applications, (std::vector<std::int32_t>{4}));
    EXPECT_EQ((*user->abTests)[0]->group, "B");
    EXPECT_EQ((*user->inventory)[0]->count, 3);

    auto settings = Velmora::DeserializeResponse<Settings>(
        R"({"properties": {"key": "HasAcceptedTerms", "value": "True"}, "bannerCampaigns": {"name": "spring", "frequency": 2}})");
    ASSERT_EQ(settings->properties->size(), 1u);
    EXPECT_EQ((*settings->bannerCampaigns)[0]->frequency, 2);
}

TEST(SingleOrArray, PlainListRefusesASingleValueWhileTheGlobalConverterIsOff) {
    // Without a converter a lone object is a kind error; it is not wrapped. Null is still accepted
    // and leaves the list unset.
    EXPECT_THROW(Velmora::DeserializeResponse<Lists>(R"({"plain": {"key": "k"}})"), DeserializationException);
    auto record = Velmora::DeserializeResponse<Lists>(R"({"plain": null})");
    EXPECT_FALSE(record->plain.has_value());
}

TEST(SingleOrArray, GlobalConverterWrapsSingleValuesAndNullInPlainLists) {
    GlobalConverter on;
    auto single = Velmora::DeserializeResponse<Lists>(R"({"plain": {"key": "k"}, "plainTexts": "t"})");
    ASSERT_TRUE(single->plain.has_value());
    ASSERT_EQ(single->plain->size(), 1u);
    EXPECT_EQ((*single->plain)[0]->key, "k");
    EXPECT_EQ(*single->plainTexts, (std::vector<std::optional<std::string>>{"t"}));

    // With the switch on, null counts as one value: plain becomes a list of size 1 holding a null
    // pointer, and plainTexts a list holding one nullopt.
    auto nulls = Velmora::DeserializeResponse<Lists>(R"({"plain": null, "plainTexts": null, "converted": null})");
    ASSERT_TRUE(nulls->plain.has_value());
    ASSERT_EQ(nulls->plain->size(), 1u);
    EXPECT_EQ((*nulls->plain)[0], nullptr);
    EXPECT_EQ(*nulls->plainTexts, (std::vector<std::optional<std::string>>{std::nullopt}));
    // A list with its own converter keeps that converter's rules.
    EXPECT_FALSE(nulls->converted.has_value());

    auto arrays = Velmora::DeserializeResponse<Lists>(R"({"plain": [{"key": "a"}, {"key": "b"}]})");
    EXPECT_EQ(arrays->plain->size(), 2u);
}

TEST(SingleOrArray, ListsAreWrittenAsArrays) {
    Lists record;
    record.converted = std::vector<std::shared_ptr<KeyValue>>{std::make_shared<KeyValue>("k", "v")};
    const JsonValue json = record.ToJson();
    EXPECT_TRUE(json["converted"].is_array());
    // An unset list is written as null, not as an empty array, so a reader can tell the two apart.
    EXPECT_TRUE(json["plain"].is_null());
}

TEST(NullRoundTrip, NullEmptyAndSetValuesSurviveWritingAndReading) {
    SessionUser user;
    user.username = "";
    user.email = std::nullopt;
    user.velmoraTags = std::vector<std::optional<std::string>>{};
    user.abTests = std::nullopt;
    // A list holding one null element is a third state, apart from the empty velmoraTags and the
    // unset abTests; all three must come back as they were.
    user.inventory = std::vector<std::shared_ptr<Item>>{nullptr};
    user.userId = 9007199254740993;  // beyond double precision

    auto back = Velmora::DeserializeResponse<SessionUser>(user.ToJsonText());
    EXPECT_EQ(back->username, std::optional<std::string>(""));
    EXPECT_EQ(back->email, std::nullopt);
    ASSERT_TRUE(back->velmoraTags.has_value());
    EXPECT_TRUE(back->velmoraTags->empty());
    EXPECT_FALSE(back->abTests.has_value());
    ASSERT_EQ(back->inventory->size(), 1u);
    EXPECT_EQ((*back->inventory)[0], nullptr);
    // The value is 2^53 + 1. A detour through double would return 9007199254740992, so this shows
    // that the integer is kept exact.
    EXPECT_EQ(back->userId, 9007199254740993);
    // Compares the whole written form, which also covers the members not set above.
    EXPECT_EQ(back->ToJson(), user.ToJson());
}

TEST(Decoding, UnknownKeysAreIgnoredAndMissingKeysKeepDefaults) {
    auto user =
        Velmora::DeserializeResponse<User>(R"({"userId": 5, "somethingNew": {"x": 1}, "usernameStripped": "zz"})");
    EXPECT_EQ(user->userId, 5);
    EXPECT_EQ(user->username, std::nullopt);
    EXPECT_EQ(user->avatarId, 0);
    EXPECT_EQ(user->status, "");                        // cached records start with an empty status
    EXPECT_EQ(user->usernameStripped(), std::nullopt);  // computed: never read back
}

TEST(Decoding, WrongKindsFailWithThePathOfTheMember) {
    struct Case {
        const char* json;
        const char* path;
    };
    // Paths name the innermost member at fault, with list positions counted from 0: the second
    // abTests entry gives abTests[1].name. The single "gem" is first taken as a list of one, so
    // its error lands on inventory[0]. 4294967296 is 2^32, a whole number but out of range for
    // avatarId, while 1.5 fails for not being whole.
    const std::vector<Case> cases = {
        {R"({"userId": "five"})", "userId"},
        {R"({"payer": 1})", "payer"},
        {R"({"avatarId": 1.5})", "avatarId"},
        {R"({"avatarId": 4294967296})", "avatarId"},
        {R"({"username": 12})", "username"},
        {R"({"abTests": [{"name": "ok"}, {"name": 3}]})", "abTests[1].name"},
        {R"({"inventory": "gem"})", "inventory[0]"},
    };
    for (const auto& c : cases) {
        try {
            Velmora::DeserializeResponse<SessionUser>(c.json);
            // Reached when nothing was thrown; it records the failure and lets the remaining cases
            // run.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const DeserializationException& failure) {
            EXPECT_EQ(failure.Path(), c.path) << c.json;
        }
    }
    // Text that does not parse and a top level that is not an object are reported with the same
    // exception type as a wrong member.
    EXPECT_THROW(Velmora::DeserializeResponse<User>("not json"), DeserializationException);
    EXPECT_THROW(Velmora::DeserializeResponse<User>("[1]"), DeserializationException);
}

}  // namespace
