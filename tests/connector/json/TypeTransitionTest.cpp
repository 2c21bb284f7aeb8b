// Type transitions are process-wide and cannot be removed, so they live in their own
// test program.
#include <gtest/gtest.h>

#include "connector/Velmora.h"
#include "connector/json/RecordDefinition.h"
#include "connector/records/ABTest.h"
#include "connector/records/User.h"
#include "connector/request/catalogue/RequestSettings.h"

namespace {
using namespace VelmoraConnector;

// Lists just its own key in Fields; the base named in the macro brings in User's keys, so one
// object can fill both userId and guild.
class HostUser : public User {
public:
    std::optional<std::string> guild;

    template <class V>
    void Fields(V& v) {
        v("guild", guild);
    }
    VELMORA_RECORD_INLINE(HostUser, User)
};

// Holds User in three ways, as a single member, a list with a converter and a plain list, because
// a transition does not treat them alike.
class Roster : public Response {
public:
    std::shared_ptr<User> owner;
    List<User> user;
    List<User> plainUsers;

    template <class V>
    void Fields(V& v) {
        v("owner", owner);
        v("user", user, UserSingleOrArrayConverter{});
        v("plainUsers", plainUsers);
    }
    VELMORA_RECORD_INLINE(Roster, Response)
};

TEST(TypeTransition, DeclaredUserDecodesAsTheHostSubclassExceptInsideConvertedLists) {
    // Must come before the registration below. As a transition stays for the life of the process,
    // this would fail if the test ran twice in one process.
    EXPECT_FALSE(Velmora::HasTypeTransition(typeid(User)));
    // A type with no transition maps to itself.
    EXPECT_EQ(Velmora::TypeTransition(typeid(User)), std::type_index(typeid(User)));
    Velmora::AddTypeTransition<User, HostUser>();
    EXPECT_TRUE(Velmora::HasTypeTransition(typeid(User)));
    EXPECT_EQ(Velmora::TypeTransition(typeid(User)), std::type_index(typeid(HostUser)));

    auto top = Velmora::DeserializeResponse<User>(R"({"userId": 3, "guild": "north"})");
    // The pointer's declared type is still User; the cast shows which class was really built.
    auto* host = dynamic_cast<HostUser*>(top.get());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->userId, 3);
    EXPECT_EQ(host->guild, "north");

    auto roster = Velmora::DeserializeResponse<Roster>(
        R"({"owner": {"guild": "east"}, "user": [{"guild": "x"}], "plainUsers": [{"guild": "y"}]})");
    ASSERT_NE(dynamic_cast<HostUser*>(roster->owner.get()), nullptr);
    // typeid demands exactly User. The converter builds its declared element type, so the guild
    // "x" has no member to go to.
    EXPECT_EQ(typeid(*(*roster->user)[0]), typeid(User));
    EXPECT_NE(dynamic_cast<HostUser*>((*roster->plainUsers)[0].get()), nullptr);

    // The written form is the runtime class's.
    EXPECT_EQ(roster->owner->ToJson()["guild"], "east");
    // Plain reading (stores, nested request fields) is unaffected.
    User plain;
    plain.ReadJson(JsonValue{{"userId", 1}});
    EXPECT_EQ(plain.userId, 1);
}

// A type of its own, so that this test does not depend on the User transition made by the other
// one.
class HostABTest : public ABTest {
public:
    std::optional<std::string> cohort;

    template <class V>
    void Fields(V& v) {
        v("cohort", cohort);
    }
    VELMORA_RECORD_INLINE(HostABTest, ABTest)
};

class Experiments : public Response {
public:
    std::shared_ptr<ABTest> current;
    List<ABTest> plain;
    List<ABTest> converted;

    template <class V>
    void Fields(V& v) {
        v("current", current);
        v("plain", plain);
        v("converted", converted, SingleOrArrayConverter<ABTest>{});
    }
    VELMORA_RECORD_INLINE(Experiments, Response)
};

TEST(TypeTransition, AnswersReadInPlaceHonourTransitionsAsTheTreeDoes) {
    Velmora::AddTypeTransition<ABTest, HostABTest>();
    const std::string text =
        R"({"current": {"name": "a", "cohort": "1"}, "plain": [{"cohort": "2"}, null], "converted": {"cohort": "3"}})";
    const ReadOptions options = Velmora::ResponseReadOptions();
    auto inPlace = RecordReading::ReadText<Experiments>(text, options);
    // ReadText returns null when it leaves a text to the tree, so this proves that the checks
    // below look at the in-place reader's work.
    ASSERT_NE(inPlace, nullptr);
    auto* current = dynamic_cast<HostABTest*>(inPlace->current.get());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->cohort, "1");
    EXPECT_NE(dynamic_cast<HostABTest*>((*inPlace->plain)[0].get()), nullptr);
    // A null entry stays null; the transition does not turn it into an empty HostABTest.
    EXPECT_EQ((*inPlace->plain)[1], nullptr);
    EXPECT_EQ(typeid(*(*inPlace->converted)[0]), typeid(ABTest));
    // The same text and options through the tree reader must write the same JSON, which also
    // covers members not checked one by one.
    EXPECT_EQ(inPlace->ToJsonText(), RecordReading::Read<Experiments>(JsonValue::parse(text), options)->ToJsonText());
}

}  // namespace
