/*
 * Fills user, settings and privacy records either field by field or from JSON text, then checks
 * what their derived getters return. The expectations concentrate on unset, empty, duplicate and
 * wrongly cased input, where a getter must choose between a default, nothing and an exception.
 * Each test builds its own records, so the tests share no state and can run in any order.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "connector/Utils.h"
#include "connector/Velmora.h"
#include "connector/json/JsonValue.h"
#include "connector/records/PrivacyResponse.h"
#include "connector/records/SessionUser.h"
#include "connector/records/Settings.h"
#include "connector/records/UserStateResponse.h"

namespace {
using namespace VelmoraConnector;

TEST(UserRecord, StrippedNameDropsEveryKindOfLineBreak) {
    User user;
    EXPECT_EQ(user.usernameStripped(), std::nullopt);
    user.username = "Al\r\nice\rB\nob";
    EXPECT_EQ(user.usernameStripped(), "AliceBob");
    // The stripped name is a derived value, yet it must also appear in the written JSON.
    EXPECT_EQ(user.ToJson()["usernameStripped"], "AliceBob");
}

TEST(UserRecord, TagFallsBackToFourZeros) {
    User user;
    EXPECT_EQ(user.GetTag(), "#0000");
    user.userNameDigitTag = "0042";
    EXPECT_EQ(user.GetTag(), "#0042");
    user.userId = 77;
    EXPECT_EQ(user.CacheIdentifier(), "77");
}

TEST(UserRecord, EmbeddedJsonTextsDecodeOnRequest) {
    User user;
    // The result is dereferenced while the text is still unset, so the getter must give a default
    // record here and not a null pointer.
    EXPECT_EQ(user.GetPublicClientReadState<Item>()->count, 0);
    user.publicClientReadState = R"({"name": "badge", "count": 2})";
    EXPECT_EQ(user.GetPublicClientReadState<Item>()->name, "badge");
    UserStateResponse state;
    state.userStateData = R"({"count": 11})";
    EXPECT_EQ(state.GetUserState<Item>()->count, 11);
}

TEST(SettingsRecord, GetPropertyReturnsTheFirstMatchOrNothing) {
    auto settings = Velmora::DeserializeResponse<Settings>(
        R"({"properties": [{"key": "a", "value": "1"}, {"key": "a", "value": "2"}, {"key": "A", "value": "3"}],
          "timestamp": 1700000000000, "mainRefreshTime": 30.5})");
    // Asserted first because the next line dereferences the result.
    ASSERT_NE(settings->GetProperty("a"), nullptr);
    // Of the two entries with key "a" the earlier one wins, and the lookup is case-sensitive, so
    // "A" finds its own entry with value "3".
    EXPECT_EQ(settings->GetProperty("a")->value, "1");
    EXPECT_EQ(settings->GetProperty("A")->value, "3");
    EXPECT_EQ(settings->GetProperty("missing"), nullptr);
    // This value exceeds 32 bits, so a narrower field would fail here.
    EXPECT_EQ(settings->timestamp, 1700000000000);
    EXPECT_DOUBLE_EQ(settings->mainRefreshTime, 30.5);
    EXPECT_EQ(Settings().GetProperty("a"), nullptr);
}

TEST(SettingsRecord, ToBoolReadsTrueAndFalseOnly) {
    const std::vector<std::pair<std::optional<std::string>, bool>> good = {
        {"True", true}, {"false", false}, {"  TRUE \t", true}, {"FaLsE", false}, {std::nullopt, false}};
    for (const auto& [text, expected] : good) {
        EXPECT_EQ(Settings::SettingProperty("k", text).ToBool(), expected) << text.value_or("<null>");
    }
    // An empty text is not the same as an unset one: unset reads as false above, while "" throws.
    // Outer blanks and tabs are tolerated, but the inner blank of "tru e" is not.
    for (const char* bad : {"yes", "1", "", "tru e"}) {
        EXPECT_THROW(Settings::SettingProperty("k", bad).ToBool(), std::invalid_argument) << bad;
    }
}

// Both record classes run through one table, so their mappings cannot drift apart. Unknown,
// wrongly cased, empty and unset texts give None without throwing.
TEST(PrivacyRecords, StatesMapExactly) {
    const std::vector<std::pair<std::optional<std::string>, DataRequestState>> cases = {
        {"PENDING", DataRequestState::Pending}, {"READY", DataRequestState::Ready},
        {"EXPIRED", DataRequestState::Expired}, {"ready", DataRequestState::None},
        {"", DataRequestState::None},           {std::nullopt, DataRequestState::None}};
    for (const auto& [state, expected] : cases) {
        DataDumpRequestStatus dump;
        dump.state = state;
        DataRemovalRequestStatus removal;
        removal.state = state;
        EXPECT_EQ(dump.GetState(), expected) << state.value_or("<null>");
        EXPECT_EQ(removal.GetState(), expected) << state.value_or("<null>");
    }
}

TEST(PrivacyRecords, AnswerWithoutRemovalStatusAndPasswordHandling) {
    auto answer = Velmora::DeserializeResponse<PrivacyResponse>(
        R"({"dataRequestStatus": {"userId": 4, "email": "a@b.c", "state": "READY", "password": "s3cret"}})");
    EXPECT_TRUE(answer->HasDataDumpStatus());
    EXPECT_FALSE(answer->HasDataRemovalStatus());
    EXPECT_TRUE(answer->dataRequestStatus->HasPassword());
    const std::string text = answer->dataRequestStatus->ToString();
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check
    // that leaves the text after "password: " open.
    EXPECT_EQ(text.rfind("[DataDumpRequestStatus] userId: 4, email: a@b.c, state: READY, password: ", 0), 0u);

    DataDumpRequestStatus empty;
    empty.password = "";
    EXPECT_FALSE(empty.HasPassword());
    DataRemovalRequestStatus removal;
    removal.userId = 8;
    removal.state = "PENDING";
    EXPECT_EQ(removal.ToString(), "[DataRemovalRequestStatus] userId: 8, state: PENDING");
}

TEST(KeyValues, DictionaryBecomesPairsInOrder) {
    // "b" comes before "a" on purpose: a conversion that sorted its keys would put "a" first and
    // fail.
    auto pairs = Utils::ToKeyValueArray({{"b", "2"}, {"a", "1"}});
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0]->key, "b");
    EXPECT_EQ(pairs[1]->value, "1");
}

}  // namespace
