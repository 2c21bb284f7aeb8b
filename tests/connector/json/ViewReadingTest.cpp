// Answers are decoded in place when the fast parser takes them and through a tree
// otherwise; either way the caller must get the same record, or the same error.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "connector/Velmora.h"
#include "connector/json/RecordDefinition.h"
#include "connector/records/SessionUser.h"
#include "connector/records/Settings.h"

namespace {
using namespace VelmoraConnector;

// One field of each number kind, a nested record and lists, and two fields sharing a key.
class Numbers : public Response {
public:
    // The 7s differ from the zeros in the texts, so a number that was skipped cannot pass for one
    // read as 0.
    double d = 7;
    float f = 7;
    std::int32_t i32 = 7;
    std::uint32_t u32 = 7;
    std::int64_t i64 = 7;
    std::uint64_t u64 = 7;
    std::uint8_t u8 = 7;
    std::int16_t i16 = 7;
    bool b = false;
    std::optional<double> again;
    List<double> doubles;
    List<std::int64_t> longs;
    std::shared_ptr<User> user;
    List<User> users;

    template <class V>
    void Fields(V& v) {
        v("d", d);
        v("f", f);
        v("i32", i32);
        v("u32", u32);
        v("i64", i64);
        v("u64", u64);
        v("u8", u8);
        v("i16", i16);
        v("b", b);
        v("doubles", doubles);
        v("longs", longs);
        v("user", user);
        v("users", users);
        // Binds the key d a second time, with other fields in between. A reader that gave each
        // JSON key to a single field would leave this one unset.
        v("d", again);
    }
    VELMORA_RECORD_INLINE(Numbers, Response)
};

// Holds the process-wide list switch on while it lives. The destructor sets it off, not back to an
// earlier value, so instances must not overlap.
class GlobalConverter {
public:
    GlobalConverter() { Velmora::SetAutoSingleOrArrayConverter(true); }
    ~GlobalConverter() { Velmora::SetAutoSingleOrArrayConverter(false); }
};

// The record as written, or the error's kind, path and text.
template <class T>
std::string Outcome(const std::function<std::shared_ptr<T>()>& decode) {
    // Success and failure both become text, so one string comparison covers them. The result is
    // dereferenced unchecked: decode must return a record or throw, and ReadText, which may return
    // null, cannot be passed as it is.
    try {
        return decode()->ToJsonText();
    } catch (const DeserializationException& failure) {
        // The path is part of the text, so two readers that blame different members do not count
        // as equal.
        return "DeserializationException at '" + failure.Path() + "': " + failure.what();
    } catch (const std::exception& failure) {
        return std::string("exception: ") + failure.what();
    }
}

template <class T>
void ExpectSameAsTree(const std::string& text) {
    // Taken anew on each call, after the caller has set the global list switch, so that the tree
    // is read under the rules now in force.
    const ReadOptions options = Velmora::ResponseReadOptions();
    // The reference result: this path goes through the tree in every case, while the facade below
    // may read in place.
    const std::string tree = Outcome<T>([&] { return RecordReading::Read<T>(Velmora::ParseBody(text), options); });
    const std::string facade = Outcome<T>([&] { return Velmora::DeserializeResponse<T>(text); });
    EXPECT_EQ(facade, tree) << T::StaticRecordName << " from " << text;
}

// True when the fast path produced a record. False is not a decoding error; it means that the text
// is left to the tree reader, which then decides.
bool ReadInPlace(const std::string& text) {
    return RecordReading::ReadText<Numbers>(text, Velmora::ResponseReadOptions()) != nullptr;
}

const std::vector<std::string> Texts = {
    R"({"properties":[{"key":"a","value":"1"},null,{"key":"b"}],"timestamp":1700000000000,"mainRefreshTime":30.0})",
    R"({"properties":{"key":"HasAcceptedTerms","value":"True"},"bannerCampaigns":{"name":"spring","frequency":2}})",
    R"({"properties":"x"})",
    R"({"properties":[1]})",
    R"({"timestamp":"x","timestamp":5})",
    R"({"timestamp":5,"timestamp":"x"})",
    R"({"timestamp":5,"timestamp":6,"d":1,"d":2.5})",
    R"({"mainRefreshTime":-0,"d":-0,"doubles":[-0,-0.0,0.1,1e-400,-1e-400]})",
    R"({"mainRefreshTime":1e400})",
    R"({"timestamp":9223372036854775807,"i64":-9223372036854775808,"u64":18446744073709551615})",
    R"({"timestamp":9223372036854775808})",
    R"({"timestamp":18446744073709551616,"d":18446744073709551616})",
    R"({"timestamp":1.0})",
    R"({"i32":2147483648})",
    R"({"i32":-2147483649})",
    R"({"u32":-1})",
    R"({"u8":256})",
    R"({"u8":-0,"u32":4294967295,"i16":-32768,"f":0.1,"b":true})",
    R"({"i16":-32769})",
    R"({"b":1})",
    R"({"adConfig":"\u00e9\ud83d\ude00\u0000\"\\\/\b\f\n\r\t","time\u0073tamp":5})",
    "\xEF\xBB\xBF{\"timestamp\":1}",
    "{\n  \"timestamp\" : 3 ,\r\n\t\"d\": 4 }\n",
    R"({"timestamp":1} x)",
    R"({"timestamp":)",
    R"([1])",
    "null",
    "",
    "{\"adConfig\":\"\xff\"}",
    R"({"adConfig":"\udc00"})",
    R"({"unknown":{"deep":[1,{"x":[true,null,1.5e300]}]},"timestamp":1})",
    "{\"unknown\":" + std::string(1500, '[') + std::string(1500, ']') + ",\"timestamp\":2}",
    R"({"userId":9007199254740993,"velmoraTags":["a",null],"applications":4,"abTests":{"name":"t"},"payer":true})",
    R"({"abTests":[{"name":"ok"},{"name":3}]})",
    R"({"applications":[1,2.5]})",
    R"({"inventory":"gem"})",
    R"({"user":{"userId":3,"username":"a\r\nb"},"users":[{"userId":4},null]})",
    R"({"user":null,"users":{"userId":1}})",
    R"({"user":[],"users":[[]]})",
    R"({"doubles":5,"longs":[1.5]})",
    R"({"doubles":null,"longs":[null]})",
    R"({"users":[{"username":"u","userId":4}],"user":{"userId":3},"b":true,"i16":-2,"u8":3,"d":2.5,"d":"x","d":1.5})",
    R"({"adConfig":"a","timestamp":1,"mainRefreshTime":2,"timestamp":3,"adConfig":"b","properties":[]})",
};

TEST(ViewReading, DecodesEveryAnswerAsTheTreeReaderDoes) {
    for (bool global : {false, true}) {
        // Made inside the loop, so the switch goes off again at the end of the pass. It stays
        // empty on the first pass, which runs with the switch off.
        std::optional<GlobalConverter> on;
        if (global) on.emplace();
        for (const auto& text : Texts) {
            SCOPED_TRACE(global ? "global list converter on" : "global list converter off");
            ExpectSameAsTree<Settings>(text);
            ExpectSameAsTree<SessionUser>(text);
            ExpectSameAsTree<Numbers>(text);
        }
    }
}

TEST(ViewReading, TakesWellFormedAnswersInPlaceAndLeavesTheRestToTheTree) {
    // Puts several fields at a limit of their type, such as 255 for u8 and -32768 for i16, and
    // adds an unknown key, so that none of these alone sends a text to the tree.
    const std::string full =
        R"({"d":-0.0,"f":0.5,"i32":-5,"u32":4294967295,"i64":-9223372036854775808,"u64":18446744073709551615,)"
        R"("u8":255,"i16":-32768,"b":true,"doubles":[1,2.5,-0],"longs":[9223372036854775807],)"
        R"("user":{"userId":3,"username":"\u00e9"},"users":[null,{"userId":4}],"unknown":[{"x":null}]})";
    EXPECT_TRUE(ReadInPlace(full));
    // The expected record comes from a tree parsed here, so it does not depend on which reader the
    // facade chose.
    EXPECT_EQ(Velmora::DeserializeResponse<Numbers>(full)->ToJsonText(),
              RecordReading::Read<Numbers>(JsonValue::parse(full), ReadOptions::Plain())->ToJsonText());
    // Of duplicate keys the last counts, whatever the earlier ones hold.
    EXPECT_TRUE(ReadInPlace(R"({"d":"x","d":1})"));
    // The first d holds a string, which would fail as a number, yet the later 1 replaces it and no
    // error is raised. The reverse order is in the list below and goes to the tree.
    EXPECT_EQ(Velmora::DeserializeResponse<Numbers>(R"({"d":"x","d":1})")->d, 1.0);

    // The tree decides these: parse errors, texts the fast parser refuses although they
    // are JSON, and values of the wrong kind or out of range.
    for (const std::string& text :
         {std::string("{\"d\":"), std::string("\xEF\xBB\xBF{}"), std::string(R"({"d":1e999})"),
          std::string(R"({"u64":18446744073709551616})"), std::string(R"({"u8":256})"), std::string(R"({"u32":-1})"),
          std::string(R"({"b":0})"), std::string(R"([])"), std::string(R"({"d":1,"d":"x"})")}) {
        // The numbers are just out of range: 18446744073709551616 is 2^64, one more than u64
        // holds, and 256 is one more than u8 holds.
        EXPECT_FALSE(ReadInPlace(text)) << text;
    }
    const std::string noBom = Velmora::DeserializeResponse<Numbers>(R"({"i32":3})")->ToJsonText();
    // The fast path has just refused a text with a byte order mark, so an equal result here shows
    // that the facade falls back to the tree and skips the mark.
    EXPECT_EQ(Velmora::DeserializeResponse<Numbers>("\xEF\xBB\xBF{\"i32\":3}")->ToJsonText(), noBom);
}

TEST(ViewReading, SettingsAnswerIsReadInPlaceWithItsValues) {
    Settings answer;
    // The list starts unset, so it has to be created before anything can be pushed into it.
    answer.properties.emplace();
    for (int i = 0; i < 50; ++i) {
        answer.properties->push_back(std::make_shared<Settings::SettingProperty>("property." + std::to_string(i),
                                                                                 "value-" + std::to_string(i * 7)));
    }
    answer.timestamp = 1700000000000;
    answer.mainRefreshTime = 30;
    const std::string text = answer.ToJsonText();

    auto inPlace = RecordReading::ReadText<Settings>(text, Velmora::ResponseReadOptions());
    // Without this check a fall back to the tree would go unnoticed; a null here means that the
    // answer was not read in place.
    ASSERT_NE(inPlace, nullptr);
    // The text came from the writer, so reading and writing it again must give the same bytes.
    EXPECT_EQ(inPlace->ToJsonText(), text);
    ASSERT_NE(inPlace->GetProperty("property.49"), nullptr);
    // The last index is 49, and 49 * 7 = 343.
    EXPECT_EQ(inPlace->GetProperty("property.49")->value, "value-343");
    EXPECT_EQ(inPlace->timestamp, 1700000000000);
}

// A field whose setter decodes another answer while the outer one is being read.
class Envelope : public Response {
public:
    std::shared_ptr<Settings> inner;
    std::optional<std::string> after;

    template <class V>
    void Fields(V& v) {
        // The key holds JSON inside a string. The setter runs while the outer text is still being
        // read and starts a second full decode on the same thread, so the two must not share
        // parser state.
        v.Computed(
            "inner", [this] { return inner ? inner->ToJsonText() : std::string(); },
            [this](const std::string& text) { inner = Velmora::DeserializeResponse<Settings>(text); });
        // Comes after inner, so it is visited once the nested decode has run. If that decode
        // overwrote the outer text, this value would show it.
        v("after", after);
    }
    VELMORA_RECORD_INLINE(Envelope, Response)
};

TEST(ViewReading, AnAnswerDecodedWhileAnotherIsReadLeavesTheOuterIntact) {
    const std::string text =
        R"({"inner":"{\"adConfig\":\"nested\",\"timestamp\":2}","after":"outer value that is long enough to be on the heap"})";
    // Confirms that the outer text is read in place, the case in which a nested decode could
    // disturb it. The facade call then checks the values.
    EXPECT_NE(RecordReading::ReadText<Envelope>(text, Velmora::ResponseReadOptions()), nullptr);
    auto envelope = Velmora::DeserializeResponse<Envelope>(text);
    ASSERT_NE(envelope->inner, nullptr);
    EXPECT_EQ(envelope->inner->adConfig, "nested");
    EXPECT_EQ(envelope->inner->timestamp, 2);
    EXPECT_EQ(envelope->after, "outer value that is long enough to be on the heap");
}

TEST(ViewReading, VeryLargeAnswersDecodeAndLeaveLaterOnesUnharmed) {
    std::string text = R"({"properties":[)";
    const int count = 40000;  // about 1.3 MB, beyond what the thread's own parser keeps
    for (int i = 0; i < count; ++i) {
        if (i) text += ',';
        text += R"({"key":"k)" + std::to_string(i) + R"(","value":"v)" + std::to_string(i) + R"("})";
    }
    text += R"(],"timestamp":9})";
    // Guards the premise of the test: the text must exceed 1048576 bytes. An entry takes about 34
    // bytes with its comma, so a much lower count would miss that size.
    ASSERT_GT(text.size(), 1u << 20);
    auto large = Velmora::DeserializeResponse<Settings>(text);
    ASSERT_EQ(large->properties->size(), static_cast<std::size_t>(count));
    EXPECT_EQ(large->properties->back()->value, "v" + std::to_string(count - 1));
    EXPECT_EQ(large->timestamp, 9);

    // Decoded on the same thread right after the large answer, so anything left over from it would
    // show up here.
    auto small = Velmora::DeserializeResponse<Settings>(R"({"timestamp":10,"adConfig":"small"})");
    EXPECT_EQ(small->timestamp, 10);
    EXPECT_EQ(small->adConfig, "small");
}

// Reads by hand from the tree, so it must keep getting one.
class HandReadUser : public User {
public:
    using SelfType = HandReadUser;
    // The name members are written out because this class does not use the record macro; it
    // supplies its own ReadFields instead.
    static constexpr const char* StaticRecordName = "HandReadUser";
    const char* RecordName() const override { return StaticRecordName; }
    // The base call comes first and fills User's members. The object's size then counts the keys
    // in the JSON, including those that no field claims, which needs the tree and not just the
    // matched fields.
    void ReadFields(JsonReader& reader) override {
        User::ReadFields(reader);
        keys = reader.Object().size();
    }
    std::size_t keys = 0;
};

class HandReadHolder : public Response {
public:
    // The hand-reading class sits one level down, so the holder must also be read in a way that
    // gives its member a tree.
    std::shared_ptr<HandReadUser> holder;
    template <class V>
    void Fields(V& v) {
        v("holder", holder);
    }
    VELMORA_RECORD_INLINE(HandReadHolder, Response)
};

TEST(ViewReading, RecordsThatReadByHandStillGetTheirTree) {
    auto user = Velmora::DeserializeResponse<HandReadUser>(R"({"userId":4,"extra":1,"more":[]})");
    EXPECT_EQ(user->userId, 4);
    // The three keys are userId, extra and more; the last two belong to no field.
    EXPECT_EQ(user->keys, 3u);
    auto held = Velmora::DeserializeResponse<HandReadHolder>(R"({"holder":{"userId":5,"x":1}})");
    ASSERT_NE(held->holder, nullptr);
    EXPECT_EQ(held->holder->userId, 5);
    EXPECT_EQ(held->holder->keys, 2u);
}

// More keys than a reader sorts into slots: its fields search the object instead.
class Wide : public Response {
public:
    static constexpr int Count = 70;
    std::int32_t values[Count] = {};

    template <class V>
    void Fields(V& v) {
        static const std::vector<std::string> keys = [] {
            std::vector<std::string> made;
            for (int i = 0; i < Count; ++i) made.push_back("k" + std::to_string(i));
            return made;
        }();
        for (int i = 0; i < Count; ++i) v(keys[static_cast<std::size_t>(i)].c_str(), values[i]);
    }
    VELMORA_RECORD_INLINE(Wide, Response)
};

// Reads "extra" only while `withExtra` is set, so the fields visited differ between reads.
class Sometimes : public Response {
public:
    static inline bool withExtra = false;
    std::int32_t first = 0;
    std::int32_t extra = 0;
    std::int32_t last = 0;

    template <class V>
    void Fields(V& v) {
        v("first", first);
        if (withExtra) v("extra", extra);
        v("last", last);
    }
    VELMORA_RECORD_INLINE(Sometimes, Response)
};

TEST(ViewReading, EveryFieldFindsItsMemberWhateverTheRecordVisits) {
    std::string text = "{";
    for (int i = Wide::Count - 1; i >= 0; --i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += R"("k5":-5,"status":"OK"})";
    ASSERT_NE(RecordReading::ReadText<Wide>(text, Velmora::ResponseReadOptions()), nullptr);
    auto wide = Velmora::DeserializeResponse<Wide>(text);
    EXPECT_EQ(wide->values[0], 0);
    EXPECT_EQ(wide->values[5], -5);
    EXPECT_EQ(wide->values[69], 69);
    EXPECT_EQ(wide->status, "OK");

    const std::string three = R"({"last":3,"extra":2,"first":1})";
    for (bool withExtra : {false, true, false}) {
        Sometimes::withExtra = withExtra;
        auto read = Velmora::DeserializeResponse<Sometimes>(three);
        EXPECT_EQ(read->first, 1);
        EXPECT_EQ(read->extra, withExtra ? 2 : 0);
        EXPECT_EQ(read->last, 3);
    }
    Sometimes::withExtra = false;
}

// Members are matched to fields by comparing keys a word at a time: every length around the
// word sizes, a difference at every position, and equal texts at different addresses.
TEST(ViewReading, KeysMatchExactlyWhateverTheirLength) {
    for (std::size_t size = 0; size <= 26; ++size) {
        const std::string key(size, 'k');
        const std::string same = key;
        EXPECT_TRUE(FieldIndex::SameKey(key, same)) << size;
        EXPECT_FALSE(FieldIndex::SameKey(key, key + "k")) << size;
        for (std::size_t at = 0; at < size; ++at) {
            std::string other = key;
            other[at] = 'j';
            EXPECT_FALSE(FieldIndex::SameKey(key, other)) << size << " differing at " << at;
        }
    }
}

// A class that redeclares a key of its base: written once, in the base's place.
class Shadowing : public Response {
public:
    std::optional<std::string> own;
    std::optional<std::string> shadow;
    template <class V>
    void Fields(V& v) {
        v("own", own);
        // The base Response already has a status field, so this binds the same key to a second
        // member.
        v("status", shadow);
    }
    VELMORA_RECORD_INLINE(Shadowing, Response)
};

TEST(RecordWriting, ARedeclaredKeyIsWrittenOnceWhereItFirstAppeared) {
    Shadowing record;
    record.status = "base";
    record.own = "x";
    record.shadow = "derived";
    // The base's fields come first, which puts status ahead of own, but the value is the derived
    // one; "base" does not appear.
    EXPECT_EQ(record.ToJsonText(), R"({"status":"derived","own":"x"})");
    auto back = Velmora::DeserializeResponse<Shadowing>(R"({"status":"s","own":"o"})");
    // Reading goes the other way: the one JSON value fills both members.
    EXPECT_EQ(back->status, "s");
    EXPECT_EQ(back->shadow, "s");
}

}  // namespace
