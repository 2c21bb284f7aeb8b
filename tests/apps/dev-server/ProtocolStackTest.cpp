/*
 * Sends signed, encrypted requests straight into a ProtocolStack's Handle and checks the decrypted
 * answers, with no network between. Signed makes the plain text with the connector's own signing
 * code, and Post encrypts it, hands it over and decrypts the reply under the same vector. The
 * signer and the stack share one clock that a test can move, and both must hold the same salt and
 * session fallback or no ticket would match. Sending the same text with the same vector twice
 * counts as a replay, so tests that expect a repeat to be served change the vector. Timestamp
 * limits and server secrets are checked by direct calls.
 */
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "apps/dev-server/protocol/ProtocolCodec.h"
#include "apps/dev-server/protocol/TicketValidator.h"
#include "apps/dev-server/server/ProtocolStack.h"
#include "connector/Velmora.h"
#include "connector/crypto/Encryption.h"
#include "connector/json/JsonValue.h"
#include "connector/request/internal/RawRequest.h"

namespace {
using DevServer::ProtocolStack;
using nlohmann::json;

// 32 hex digits, which StringToByteArray turns into a 16-byte key.
constexpr const char* SharedKeyHex = "8f3a61c2d04e9b7a15c6e2f0a9d3b84c";
// The salt and the fallback are both part of the text a ticket hashes, so the fixture gives them
// to the server's settings and to the client's signer alike.
constexpr const char* SigningSalt = "t3stsl";
constexpr const char* Fallback = "nosess";
// A fixed start in milliseconds, so that no result depends on the machine's clock.
constexpr std::int64_t Now = 1700000000000;

// GoogleTest builds a new fixture for each test, so every test starts with a stack of its own and
// the clock back at Now.
class Stack : public testing::Test {
protected:
    Stack() {
        ProtocolStack::Settings settings;
        settings.Config.SharedKey = VelmoraConnector::Encryption::StringToByteArray(SharedKeyHex);
        settings.Config.SigningSalt = SigningSalt;
        settings.Config.SessionFallback = Fallback;
        settings.Config.ApplicationId = 7;
        // The clock is read at each call, not copied, so a change to now takes effect with the
        // next request. The lambda holds this, so the stack must not outlive the fixture.
        settings.Now = [this] { return now.load(); };
        stack = std::make_unique<ProtocolStack>(std::move(settings));
        // These setters are static: the client's signer keeps its salt and fallback for the whole
        // process, not per fixture.
        VelmoraConnector::Velmora::SetSigningSalt(SigningSalt);
        VelmoraConnector::Velmora::SetSessionFallback(Fallback);
    }

    struct Reply {
        int status = 0;
        json body;  // decrypted; null when it does not decrypt or parse
        bool encrypted = false;
        std::string raw;
    };

    // Signs as the client signs (unless `timestamp` is given: then it is signed with that text).
    std::string Signed(const std::string& uri, json request, const std::optional<std::string>& timestamp = {}) {
        VelmoraConnector::RawRequest raw;
        raw.URI = uri;
        raw.requestData = VelmoraConnector::JsonValue::parse(request.dump());
        // Signing at the test's clock instead of the real time keeps the timestamp inside the
        // window the server checks against the same clock.
        VelmoraConnector::Velmora::SignRequestAt(raw, now.load());
        // The ticket is made again over the replaced timestamp; with the old ticket the server
        // could refuse the mismatch and the odd timestamp would prove nothing. The hashed text is
        // salt, version, method, session and timestamp in that order. Fallback stands in the
        // session's place, so a timestamp may be given only for requests whose session is null.
        if (timestamp) {
            raw.requestData["timestamp"] = *timestamp;
            json plain = json::parse(raw.requestData.dump());
            const std::string text = std::string(SigningSalt) + plain.value("version", "") +
                                     DevServer::TicketValidator::Method(uri) + Fallback + *timestamp;
            raw.requestData["ticket"] = VelmoraConnector::Encryption::sha1(text);
            // get_ref gives the string inside requestData itself, so the hex digits are put in
            // lower case in place.
            for (auto& c : raw.requestData["ticket"].get_ref<std::string&>()) c = static_cast<char>(std::tolower(c));
        }
        return raw.requestData.dump();
    }

    // The vector travels as the hex text given here, while the encryption uses its parsed bytes.
    // With the default vector, two calls with the same plain text send identical bytes.
    Reply Post(const std::string& uri, const std::string& plain, const std::string& vectorHex = VectorHex) {
        // The result is dereferenced without a check, so vectorHex must be text that ParseVector
        // accepts.
        const auto vector = *DevServer::ProtocolCodec::ParseVector(vectorHex);
        const std::string body = stack->Codec().Encrypt(plain, vector);
        const auto answer = stack->Handle("/" + uri, vectorHex, body);
        Reply reply{answer.Status, nullptr, answer.Encrypted, answer.Body};
        if (answer.Encrypted) {
            // An answer that does not decrypt or parse leaves body null, so the test fails at its
            // own check, with its own message, instead of by an exception.
            try {
                reply.body = json::parse(stack->Codec().Decrypt(answer.Body, vector));
            } catch (...) {}
        }
        return reply;
    }

    // The members of a client that is not logged in: user 0 and no session. Tests add their fields
    // to a copy.
    static json Common() { return {{"applicationId", 7}, {"version", "1.0.0"}, {"userId", 0}, {"session", nullptr}}; }

    static inline const std::string VectorHex = "00112233445566778899AABBCCDDEEFF";
    // Declared before the stack, and so destroyed after it: the stack's clock function reads this
    // member.
    std::atomic<std::int64_t> now{Now};
    std::unique_ptr<ProtocolStack> stack;
};

// Every failure is the protocol's encrypted error record, whatever the request held.
TEST_F(Stack, HostileRequestsGetTheProtocolsEncryptedError) {
    struct Case {
        const char* name;
        std::string uri;
        std::string plain;
        std::string message;
    };
    std::string nested;
    for (int i = 0; i < 80000; ++i) nested += "[";
    std::string deepEvents = Signed("game/common/events", Common());
    // The nested list goes in just before the closing brace, after signing, so the client's JSON
    // code never has to write a value 80 000 deep. The brackets balance, which leaves the depth as
    // the only thing wrong with the text.
    deepEvents.insert(deepEvents.size() - 1, ",\"events\":" + nested + std::string(80000, ']'));
    // The lowest int64 is the case where now minus the timestamp no longer fits the type; the last
    // timestamp does not fit it at all. All three are signed over the text they carry.
    const std::vector<Case> cases = {
        {"events nested 80 000 deep", "game/common/events", deepEvents, "malformed request"},
        {"unknown URI with a byte that is not UTF-8", "game/common/unkn\xff", Signed("game/common/unkn\xff", Common()),
         "unknown request"},
        {"timestamp at the bottom of int64", "user/autoRegister",
         Signed("user/autoRegister", Common(), std::string("-9223372036854775808")), "invalid ticket"},
        {"timestamp at the top of int64", "user/autoRegister",
         Signed("user/autoRegister", Common(), std::string("9223372036854775807")), "invalid ticket"},
        {"timestamp beyond int64", "user/autoRegister",
         Signed("user/autoRegister", Common(), std::string("99999999999999999999999")), "invalid ticket"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Reply reply = Post(c.uri, c.plain);
        EXPECT_EQ(reply.status, 500);
        ASSERT_TRUE(reply.encrypted);
        // Stops before the lookup below, since a const JSON value that is not an object has no
        // member to look up.
        ASSERT_TRUE(reply.body.is_object()) << reply.raw.size();
        // The replace handler is for the URI with the byte 0xff: a strict dump throws on text that
        // is not UTF-8.
        EXPECT_EQ(reply.body["message"], c.message) << reply.body.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

TEST_F(Stack, TimestampsAreComparedWithoutOverflow) {
    using DevServer::TicketValidator;
    constexpr auto Min = std::numeric_limits<std::int64_t>::min();
    constexpr auto Max = std::numeric_limits<std::int64_t>::max();
    // The limit is inclusive: a difference of 600000 passes and 600001 does not.
    EXPECT_TRUE(TicketValidator::WithinSkew(std::to_string(Now - 600000), Now, 600000));
    EXPECT_FALSE(TicketValidator::WithinSkew(std::to_string(Now - 600001), Now, 600000));
    EXPECT_FALSE(TicketValidator::WithinSkew(std::to_string(Min), Now, 600000));
    // From -1 to Max is 2^63, one more than the allowed Max, and a plain signed subtraction would
    // overflow. Min against 0 is the same distance, while Max against 0 is exactly Max and passes.
    EXPECT_FALSE(TicketValidator::WithinSkew(std::to_string(Max), -1, Max));
    EXPECT_FALSE(TicketValidator::WithinSkew(std::to_string(Min), 0, Max));
    EXPECT_TRUE(TicketValidator::WithinSkew(std::to_string(Max), 0, Max));
    // The clock of 5 and the limit of 10 are chosen so that a lenient reader would be caught:
    // "12a" read as 12 is 7 away, and an empty text read as 0 is 5 away, both within the limit.
    for (const char* text : {"", "+5", " 5", "5 ", "0x10", "12a", "99999999999999999999"}) {
        EXPECT_FALSE(TicketValidator::WithinSkew(text, 5, 10)) << text;
    }
}

TEST_F(Stack, ReplayedBytesAreRefusedWhileFreshOnesAreServed) {
    json request = Common();
    request["user"] = {{"deviceId", "dev-1"}};
    request["acceptedTerms"] = true;
    const std::string signedText = Signed("user/autoRegister", request);
    const Reply first = Post("user/autoRegister", signedText);
    // The refusals below mean something only if this same text was served once.
    ASSERT_EQ(first.status, 200) << first.body.dump();
    const Reply replay = Post("user/autoRegister", signedText);
    EXPECT_EQ(replay.status, 500);
    EXPECT_EQ(replay.body["message"], "invalid ticket");
    // The same vector in lower case is the same bytes on the wire.
    std::string lower = VectorHex;
    // Only the hex text changes; parsed, it is the same vector, so the encrypted body is the same
    // too.
    for (auto& c : lower) c = static_cast<char>(std::tolower(c));
    EXPECT_EQ(Post("user/autoRegister", signedText, lower).status, 500);
    // A new send (its own vector) of the same fields, as the client makes one, is served.
    EXPECT_EQ(Post("user/autoRegister", signedText, "FFEEDDCCBBAA99887766554433221100").status, 200);
    // Past the window the ticket's timestamp is refused anyway; the guard may forget it.
    now += 30 * 60 * 1000;
    // The text still carries its first timestamp, now 1 800 000 ms behind the clock.
    const Reply late = Post("user/autoRegister", signedText);
    EXPECT_EQ(late.body["message"], "invalid ticket");
}

TEST_F(Stack, MembersOfTheWrongKindAreMalformedRequestsNamingTheMember) {
    int sends = 0;
    // Each send with a vector of its own, as the client makes them.
    auto send = [&](const std::string& uri, const json& request) {
        // 32 hex digits and the terminator. The counter padded with zeros gives 00...01 for the
        // first send, so no send can be taken for a replay of an earlier one.
        char vector[33];
        std::snprintf(vector, sizeof vector, "%032X", ++sends);
        return Post(uri, Signed(uri, request), vector);
    };
    json hello = Common();
    hello["user"] = {{"deviceId", "dev-types"}};
    const Reply login = send("user/autoRegister", hello);
    ASSERT_EQ(login.status, 200) << login.body.dump();
    // The user id and session from the login go into every case, so a refusal comes from the
    // member under test and not from a missing login.
    json as = Common();
    as["userId"] = login.body["userId"];
    as["session"] = login.body["session"];

    // Several values would look valid if they were cut to fit: 4294967297 is 2^32 + 1 and becomes
    // 1 in 32 bits, and 1.5 becomes 1. Braces decide the kind of value: {{"a", 1}} is a record,
    // {"2"} a list. The member is the innermost one at fault, such as "email" inside "user".
    const struct {
        const char* uri;
        json fields;
        const char* member;
    } cases[] = {
        {"chatthread/getChatThread", {{"chatThreadId", "2"}}, "chatThreadId"},
        {"chatthread/startNewChatThread", {{"recipientUserIds", 5}, {"message", "hi"}}, "recipientUserIds"},
        {"chatthread/startNewChatThread", {{"recipientUserIds", {1.5}}, {"message", "hi"}}, "recipientUserIds"},
        {"friends/checkOnlineStatus", {{"friendsToCheck", {{"a", 1}}}}, "friendsToCheck"},
        {"friends/checkOnlineStatus", {{"friendsToCheck", {"2"}}}, "friendsToCheck"},
        {"friends/inviteFriend", {{"friendUserId", 18446744073709551615ULL}}, "friendUserId"},
        {"user/readUsers", {{"userIds", {{"id", 1}}}}, "userIds"},
        {"user/updateOnlinePresence", {{"applicationActivityStatus", {{"activityId", 4294967296LL}}}}, "activityId"},
        {"user/updateOnlinePresence", {{"applicationActivityStatus", "online"}}, "applicationActivityStatus"},
        {"user/updateUser", {{"user", {{"email", 7}}}}, "email"},
        {"game/common/events", {{"header", "h"}, {"events", "GuiShown"}}, "events"},
        {"game/common/events", {{"header", "h"}, {"events", {{{"x", 1}}}}}, "events"},
        {"game/common/events", {{"header", true}, {"events", json::array()}}, "header"},
        {"userstate/writeUserState2", {{"userStateType", "s"}, {"userStateData", 5}}, "userStateData"},
        {"commerce/consumeProduct", {{"productName", "x"}, {"currency", 4294967297LL}}, "currency"},
        {"commerce/getBalance", {{"currency", 4294967297LL}}, "currency"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so the fields of one do not linger in the next.
        json request = as;
        for (const auto& [key, value] : c.fields.items()) request[key] = value;
        const Reply reply = send(c.uri, request);
        EXPECT_EQ(reply.status, 500) << c.uri << " " << c.fields.dump();
        EXPECT_EQ(reply.body["message"], "malformed request") << c.uri << " " << reply.body.dump();
        // The quotes in the search keep a name from matching inside a longer one, and a missing
        // description reads as empty and fails the check instead of throwing.
        EXPECT_NE(reply.body.value("description", "").find(std::string("\"") + c.member + "\""), std::string::npos)
            << c.uri << " " << reply.body.dump();
    }
    // Missing and null members still read as their empty values.
    json plain = as;
    plain["friendsToCheck"] = nullptr;
    const Reply none = send("friends/checkOnlineStatus", plain);
    EXPECT_EQ(none.status, 200) << none.body.dump();
}

TEST_F(Stack, ExportPasswordsDoNotDeriveFromTheSharedKey) {
    // Two servers with the same config give the same request different passwords.
    const std::string a = stack->Store().ServerSecret("export passwords");
    // A second stack with the same key, alive beside the first, so equal secrets would show that
    // they come from the key.
    ProtocolStack::Settings settings;
    settings.Config.SharedKey = VelmoraConnector::Encryption::StringToByteArray(SharedKeyHex);
    ProtocolStack other(std::move(settings));
    EXPECT_EQ(a.size(), 64u);
    EXPECT_NE(a, other.Store().ServerSecret("export passwords"));
    EXPECT_EQ(a, stack->Store().ServerSecret("export passwords"));  // stable for the same database
}

}  // namespace
