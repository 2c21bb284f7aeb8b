// The text form of the saved records and their tolerant reading.
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <ratio>
#include <string>

#include <gtest/gtest.h>

#include "game/frontend/save/HasRatedGame.h"
#include "game/frontend/save/JsonDateTime.h"
#include "game/frontend/save/PlayerStats.h"
#include "game/frontend/save/PlayerStatsSave.h"
#include "game/frontend/save/SaveData.h"
#include "game/frontend/save/ShopItemSaveData.h"

using namespace Ringtower;

namespace {

// Stored records are compared as text elsewhere, so the order of the members and the lack of
// spaces are part of the format. The values are given by position, which makes this test depend on
// the order of the struct's members too.
TEST(SavedRecords, WriteTheirMembersInOrderWithoutWhiteSpace) {
    SaveData game{7, 120, 3, 2, 11, 1, true, false};
    EXPECT_EQ(
        game.ToJson(),
        R"({"highScore":7,"gems":120,"slowMoCount":3,"rapidFireCount":2,"level":11,"chestLevelUnlockIndex":1,"isMusicOn":true,"isSFXOn":false})");

    PlayerStatsSave stats{12, 10, 2, 1, 345, 67, 3, 90061};
    EXPECT_EQ(
        stats.ToJson(),
        R"({"attempts":12,"successes":10,"fails":2,"bossesBeaten":1,"paintFired":345,"floorsFilled":67,"chestsOpened":3,"timeInGame":90061})");

    ShopItemSaveData shop{{{0, true, false, true}, {3, true, true, true}}};
    EXPECT_EQ(shop.ToJson(), R"({"shopItems":[{"Id":0,"IsUnlocked":true,"IsActive":false,"IsSelectedOnce":true},)"
                             R"({"Id":3,"IsUnlocked":true,"IsActive":true,"IsSelectedOnce":true}]})");
    // An empty list is still written as a member and not left out.
    EXPECT_EQ(ShopItemSaveData{}.ToJson(), R"({"shopItems":[]})");

    EXPECT_EQ(JsonDateTime{125911584000000000}.ToJson(), R"({"value":125911584000000000})");
    // A default record already says true, as the only thing ever confirmed by it is that the game
    // was rated.
    EXPECT_EQ(HasRatedGame{}.ToJson(), R"({"hasRatedGame":true})");
}

TEST(SavedRecords, ReadBackWhatTheyWrite) {
    // Negative numbers and the highest 32-bit value must survive the trip unchanged; the records
    // do no range checks of their own.
    SaveData game{-4, 2147483647, 0, 9, 0, 5, false, true};
    EXPECT_EQ(SaveData::FromJson(game.ToJson()), game);
    // The lowest 32-bit value is written as a subtraction because 2147483648 by itself does not
    // fit an int.
    PlayerStatsSave stats{1, 2, 3, 4, 5, 6, 7, -2147483647 - 1};
    EXPECT_EQ(PlayerStatsSave::FromJson(stats.ToJson()), stats);
    ShopItemSaveData shop{{{5, true, true, false}, {2, true, false, false}}};
    EXPECT_EQ(ShopItemSaveData::FromJson(shop.ToJson()), shop);
    JsonDateTime t{std::numeric_limits<std::int64_t>::max()};
    EXPECT_EQ(JsonDateTime::FromJson(t.ToJson()), t);
    // Member order and spacing of someone else's writer do not matter.
    EXPECT_EQ(SaveData::FromJson(R"( { "isSFXOn" : true , "level" : 3 } )").level, 3);
}

// Whatever is stored, reading gives the record with the members that could be read and 0 or
// false for the rest; it never throws.
TEST(SavedRecords, UnreadableTextAndMembersReadAsZeroFalseOrEmpty) {
    const SaveData none{};
    // Covers text that is not JSON, JSON that is not an object, an object with a missing value and
    // bytes that are not valid UTF-8.
    for (const char* text : {"", "not json", "{", "[]", "null", "42", "\"text\"", "{\"gems\":}", "\xff\xfe{}"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(SaveData::FromJson(text), none);
        EXPECT_EQ(PlayerStatsSave::FromJson(text), PlayerStatsSave{});
        EXPECT_TRUE(ShopItemSaveData::FromJson(text).shopItems.empty());
        EXPECT_EQ(JsonDateTime::FromJson(text).value, 0);
    }

    struct Case {
        const char* text;
        std::int32_t gems;
        bool music;
    };
    // Only a whole number within 32 bits is taken for the gems: 2147483648 is one too many and
    // reads as 0, while -2147483648 is the lowest that fits and is kept. The last case leaves both
    // members out.
    const Case cases[] = {
        {R"({"gems":"5","isMusicOn":"true"})", 0, false},       // texts are not numbers or booleans
        {R"({"gems":5.0,"isMusicOn":1})", 0, false},            // nor a fraction or a number
        {R"({"gems":2147483648,"isMusicOn":null})", 0, false},  // beyond 32 bits
        {R"({"gems":-2147483648,"isMusicOn":true})", -2147483647 - 1, true},
        {R"({"gems":[1],"isMusicOn":{}})", 0, false},
        {R"({"gems":9,"gems":12,"isMusicOn":false})", 12, false},  // a repeated member: the last one
        {R"({"level":4})", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SaveData r = SaveData::FromJson(c.text);
        EXPECT_EQ(r.gems, c.gems);
        EXPECT_EQ(r.isMusicOn, c.music);
    }
    // One unreadable member does not spoil the others: the level is kept although the gems are a
    // text.
    EXPECT_EQ(SaveData::FromJson(R"({"level":4,"gems":"x"})").level, 4);

    // Shop entries: not-an-object entries are skipped, odd members of the others read as defaults.
    ShopItemSaveData shop = ShopItemSaveData::FromJson(R"({"shopItems":[1,"x",{"Id":"2","IsActive":true},{"Id":4}]})");
    ASSERT_EQ(shop.shopItems.size(), 2u);
    // The Id is the text "2" and not a number, so it reads as 0, while the valid IsActive of the
    // same entry is kept.
    EXPECT_EQ(shop.shopItems[0], (ShopItemSave{0, false, true, false}));
    EXPECT_EQ(shop.shopItems[1], (ShopItemSave{4, false, false, false}));
    // An object in place of the list gives no entries, even though it looks like one itself.
    EXPECT_TRUE(ShopItemSaveData::FromJson(R"({"shopItems":{"Id":1}})").shopItems.empty());

    // Deep nesting neither overflows the stack nor reads as anything.
    const std::string deep = R"({"gems":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
    EXPECT_EQ(SaveData::FromJson(deep), none);
    EXPECT_EQ(SaveData::FromJson(std::string(200000, '{')), none);

    // This is the highest unsigned 64-bit number. It does not fit the signed value and reads as 0;
    // a plain conversion would have given -1.
    EXPECT_EQ(JsonDateTime::FromJson(R"({"value":18446744073709551615})").value, 0);
    EXPECT_EQ(JsonDateTime::FromJson(R"({"value":-5})").value, -5);
}

TEST(JsonDateTimeTest, IsAWindowsFileTimeInUtc) {
    using namespace std::chrono;
    const system_clock::time_point unixEpoch{};
    EXPECT_EQ(JsonDateTime::FromTime(unixEpoch).value, 116444736000000000);
    // 2000-01-01T00:00:00Z = 946684800 s after 1970.
    const system_clock::time_point y2k = unixEpoch + seconds{946684800};
    EXPECT_EQ(JsonDateTime::FromTime(y2k).value, 125911584000000000);
    // Sub-tick parts are dropped toward the past, before 1970 too (where the clock has them).
    if constexpr (std::ratio_less_v<system_clock::period, std::ratio<1, 10'000'000>>) {
        const auto finest = system_clock::duration{1};
        EXPECT_EQ(JsonDateTime::FromTime(y2k + 199 * finest).value, 125911584000000000 + 199 * finest / 100ns);
        EXPECT_EQ(JsonDateTime::FromTime(unixEpoch - finest).value, 116444735999999999);
    }
    EXPECT_EQ(JsonDateTime::FromTime(y2k + 1234567us).value, 125911584012345670);

    for (system_clock::time_point t :
         {unixEpoch, y2k, y2k + microseconds{123456700}, unixEpoch - hours{24 * 365 * 200}}) {
        auto back = JsonDateTime::FromTime(t).ToTime();
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, t);
    }
}

// Clocks count in nanoseconds (libstdc++) or microseconds (libc++): each converts every instant
// in its own range, and a stored time within the range of both reads the same on both.
TEST(JsonDateTimeTest, ConvertsOnNanosecondAndMicrosecondClocks) {
    using namespace std::chrono;
    constexpr std::int64_t kY2k = 125911584000000000;
    constexpr std::int64_t kYear9999 = 2650467743990000000;
    struct Case {
        std::int64_t value;
        std::optional<std::int64_t> nanosecondsSinceUnix;  // empty: outside 1678..2262
        std::optional<std::int64_t> microsecondsSinceUnix;
    };
    const Case cases[] = {
        {kY2k, 946684800'000'000'000, 946684800'000'000},
        {kY2k + 7, 946684800'000'000'700, 946684800'000'000},  // 700 ns: no whole microsecond
        {JsonDateTime::kUnixEpochAsFileTime, 0, 0},
        {JsonDateTime::kUnixEpochAsFileTime - 10, -1000, -1},
        {kYear9999, std::nullopt, 253402300799'000'000},
        {0, std::nullopt, -11644473600'000'000},   // 1601-01-01
        {-1, std::nullopt, -11644473600'000'000},  // toward zero, as the unit change does
        {std::numeric_limits<std::int64_t>::max(), std::nullopt,
         (std::numeric_limits<std::int64_t>::max() - JsonDateTime::kUnixEpochAsFileTime) / 10},
        {std::numeric_limits<std::int64_t>::min(), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto ns = JsonDateTime{c.value}.ToTimeIn<nanoseconds>();
        ASSERT_EQ(ns.has_value(), c.nanosecondsSinceUnix.has_value());
        if (ns) {
            EXPECT_EQ(ns->time_since_epoch().count(), *c.nanosecondsSinceUnix);
        }
        auto us = JsonDateTime{c.value}.ToTimeIn<microseconds>();
        ASSERT_EQ(us.has_value(), c.microsecondsSinceUnix.has_value());
        if (us) {
            EXPECT_EQ(us->time_since_epoch().count(), *c.microsecondsSinceUnix);
        }
    }
}

TEST(PlayerStatsFormat, TimeInGameShowsTheHourWithinTheDay) {
    struct Case {
        std::int32_t seconds;
        const char* shown;
    };
    // Whole days are dropped: 360000 seconds are four days and four hours and show as 04:00:00.
    // The highest value leaves 11647 seconds after 24855 days, which is 03:14:07.
    const Case cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},    {61, "00:01:01"},    {3600, "01:00:00"},   {86399, "23:59:59"},
        {86400, "00:00:00"}, {90000, "01:00:00"}, {90061, "01:01:01"}, {360000, "04:00:00"}, {2147483647, "03:14:07"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerStats::FormatTimeInGame(c.seconds), c.shown) << c.seconds;
}

}  // namespace
