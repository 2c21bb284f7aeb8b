// dev-server's request handling in process: any request body, signed and encrypted as the
// client does it, to any URI. Every answer must be a protocol answer: status 200 or 500,
// encrypted with the request's vector, a JSON object, and for 500 a server error record.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include "apps/dev-server/protocol/ProtocolCodec.h"
#include "apps/dev-server/server/ProtocolStack.h"
#include "connector/Velmora.h"
#include "connector/crypto/Encryption.h"
#include "connector/json/JsonValue.h"
#include "connector/request/internal/RawRequest.h"

namespace {
using DevServer::ProtocolStack;
using nlohmann::json;

// Fixed values for this target only.
constexpr const char* kSharedKeyHex = "8f3a61c2d04e9b7a15c6e2f0a9d3b84c";
constexpr const char* kSigningSalt = "fuzzsl";
// The salt and the fallback go both to the server's settings and to the client library, since
// signatures made here must match what the server expects.
constexpr const char* kFallback = "nosess";
constexpr const char* kVector = "00112233445566778899AABBCCDDEEFF";

// First bytes 0 to 16 pick one of these 17 entries; from 17 on the URI comes from the input text.
const char* const kUris[] = {
    "user/autoRegister",
    "user/device",
    "user/login",
    "user/updateUser",
    "user/updateUsername",
    "user/updateOnlinePresence",
    "game/common/settings",
    "game/kestro/events",
    "game/common/events",
    "game/common/registerCustomEvent",
    "privacy/acceptTermsOfService",
    "privacy/getPrivacyRequestStatus",
    "privacy/requestDataDump",
    "privacy/requestDataRemoval",
    "privacy/cancelDataRemoval",
    "userstate/readUserState2",
    "userstate/writeUserState2",
};
constexpr std::size_t kUriCount = sizeof kUris / sizeof kUris[0];

[[noreturn]] void Broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

// One server with one registered user, kept for the whole process. What earlier inputs changed
// stays, so an outcome can depend on the inputs before it. The clock callback holds this object's
// address, so a World must stay where it was built.
struct World {
    // The server's clock, which moves only when Call advances it.
    std::int64_t now = 1700000000000;
    std::unique_ptr<ProtocolStack> stack;
    std::int64_t userId = 0;
    std::string session;

    World() {
        // Set before the stack is built, so its log output goes to the null sink from the start.
        spdlog::set_default_logger(
            std::make_shared<spdlog::logger>("fuzz", std::make_shared<spdlog::sinks::null_sink_mt>()));
        ProtocolStack::Settings settings;
        settings.Config.SharedKey = VelmoraConnector::Encryption::StringToByteArray(kSharedKeyHex);
        settings.Config.SigningSalt = kSigningSalt;
        settings.Config.SessionFallback = kFallback;
        settings.Config.ApplicationId = 7;
        settings.Privacy.DumpDelay = std::chrono::milliseconds(0);
        settings.Privacy.RemovalDelay = std::chrono::milliseconds(50);
        settings.Now = [this] { return now; };
        stack = std::make_unique<ProtocolStack>(std::move(settings));
        VelmoraConnector::Velmora::SetSigningSalt(kSigningSalt);
        VelmoraConnector::Velmora::SetSessionFallback(kFallback);
        // Registers through the same path as the inputs, so the stack, salt and fallback must be
        // in place by now. No user exists yet, hence the request without a login. If the answer
        // lacks these fields, the id stays 0 and the session empty.
        const json user = Call("user/autoRegister", Common(false).dump(), true);
        userId = user.value("userId", std::int64_t{0});
        session = user.value("session", "");
    }

    json Common(bool loggedIn) const {
        json request = {{"applicationId", 7}, {"version", "1.0.0"}, {"userId", 0}, {"session", nullptr}};
        if (loggedIn) {
            request["userId"] = userId;
            request["session"] = session;
        }
        return request;
    }

    // Signs a JSON object as the client does; other texts go as they are.
    std::string Signed(const std::string& uri, const std::string& text) const {
        // With exceptions turned off, text that is not JSON gives a discarded value, which the
        // next line sends on unsigned.
        auto parsed = VelmoraConnector::JsonValue::parse(text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) return text;
        VelmoraConnector::RawRequest raw;
        raw.URI = uri;
        raw.requestData = std::move(parsed);
        // Signs with the clock the server reads, so the timestamp agrees with the server's time.
        VelmoraConnector::Velmora::SignRequestAt(raw, now);
        return raw.requestData.dump(-1, ' ', false, VelmoraConnector::JsonValue::error_handler_t::replace);
    }

    // Sends one request through the whole server path and checks the answer: advance the clock,
    // sign if asked, encrypt, handle, decrypt, inspect. Any breach aborts, so a caller that gets a
    // value back may rely on a JSON object. The registration runs at 1700000000001 and the first
    // input at 1700000000002.
    json Call(const std::string& uri, const std::string& plain, bool sign) {
        ++now;  // a fresh timestamp, so no two calls are replays of each other
        // The result is dereferenced unchecked, which relies on kVector being a constant that
        // parses.
        const auto vector = *DevServer::ProtocolCodec::ParseVector(kVector);
        const std::string body = stack->Codec().Encrypt(sign ? Signed(uri, plain) : plain, vector);
        const auto answer = stack->Handle("/" + uri, kVector, body);
        if (answer.Status != 200 && answer.Status != 500) Broken("status", std::to_string(answer.Status));
        if (!answer.Encrypted) Broken("an answer in the clear", answer.Body);
        json decoded;
        try {
            // Decrypts with the request's own vector, so an answer encrypted with another one
            // should not come out as JSON. Failures of decryption and of parsing end in the same
            // report.
            decoded = json::parse(stack->Codec().Decrypt(answer.Body, vector));
        } catch (const std::exception& failure) {
            Broken("the answer does not decrypt to JSON", failure.what());
        }
        if (!decoded.is_object()) Broken("the answer is not an object", decoded.dump());
        if (answer.Status == 500 && !decoded.contains("message")) Broken("a 500 without a message", decoded.dump());
        return decoded;
    }
};

// Built on the first input that needs it, then reused.
World& TheWorld() {
    static World world;
    return world;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    World& world = TheWorld();
    // Byte 0: the URI (an unknown one past the list: the text up to the first newline).
    // Byte 1: bit 0 signs the body, bit 1 merges in the logged-in user's common fields.
    std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::string uri;
    if (data[0] < kUriCount) {
        uri = kUris[data[0]];
    } else {
        // For "user/login\n{}" the URI is "user/login" and the body "{}". Without a newline the
        // whole text is the URI and the body is empty.
        const auto newline = rest.find('\n');
        uri = rest.substr(0, newline);
        rest = newline == std::string::npos ? std::string() : rest.substr(newline + 1);
    }
    if ((data[1] & 2) != 0) {
        json fields = json::parse(rest, nullptr, false);
        if (fields.is_object()) {
            json request = world.Common(true);
            // The input's fields are laid over the common ones and win: {"userId": 5} keeps the
            // valid session but sends user id 5. Text that is not a JSON object is left as it is.
            for (auto it = fields.begin(); it != fields.end(); ++it) request[it.key()] = it.value();
            rest = request.dump(-1, ' ', false, json::error_handler_t::replace);
        }
    }
    // The answer needs no further look, as Call has already checked it.
    world.Call(uri, rest, (data[1] & 1) != 0);
    return 0;
}
