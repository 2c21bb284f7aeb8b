/*
 * Decrypts a request, puts it through a chain of checks, runs the routed handler and encrypts the
 * result with the same vector the request came with. Problems found before the ticket check return
 * an error answer directly; from there on a check refuses by throwing ServerFailure, which Handle
 * turns into a 500. The order of the checks is part of the behaviour, since the first one to fail
 * decides the message the client sees. Apart from the clock, the pipeline holds references, so the
 * objects passed to the constructor must outlive it.
 */
#include "apps/dev-server/server/ProtocolPipeline.h"

#include <utility>

#include <spdlog/spdlog.h>

#include "apps/dev-server/handlers/AnswerRecords.h"
#include "apps/dev-server/handlers/JsonFields.h"
#include "apps/dev-server/protocol/ServerFailure.h"
#include "apps/dev-server/state/SecretHasher.h"
#include "connector/json/internal/JsonNesting.h"

namespace DevServer {
namespace {

// A request may carry any bytes, and answers echo some of them: text that is not UTF-8 is
// written with U+FFFD rather than making the writer throw.
std::string Text(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

ProtocolPipeline::ProtocolPipeline(const DevServerConfig& config, const ProtocolCodec& codec,
                                   const TicketValidator& tickets, ReplayGuard& replays, const UpgradePolicy& upgrades,
                                   const Router& router, StateStore& store, Clock clock)
    : config_(config),
      codec_(codec),
      tickets_(tickets),
      replays_(replays),
      upgrades_(upgrades),
      router_(router),
      store_(store),
      clock_(std::move(clock)) {}

// A non-zero configured id decides alone and the key is ignored: with id 7 configured, a request
// with applicationId 7 passes whatever its applicationKey is. The key is compared only when the
// configured id is 0.
void ProtocolPipeline::CheckApplication(const nlohmann::json& request) const {
    if (config_.ApplicationId != 0) {
        if (JsonFields::Integer(request, "applicationId") != config_.ApplicationId) {
            throw ServerFailure("unknown application", "the request's applicationId is not served here");
        }
    } else if (JsonFields::String(request, "applicationKey") != config_.ApplicationKey) {
        throw ServerFailure("unknown application", "the request's applicationKey is not served here");
    }
}

void ProtocolPipeline::CheckSession(const nlohmann::json& request) const {
    const std::int64_t userId = JsonFields::Integer(request, "userId");
    const std::string session = JsonFields::String(request, "session");
    // The store holds digests of sessions, so the presented session is hashed before the lookup. A
    // missing login and a wrong one give the same failure.
    if (userId == 0 || session.empty() || !store_.HasSessionHash(userId, SecretHasher::Sha256Hex(session))) {
        throw ServerFailure("invalid session",
                            "this request needs a login: userId and session do not match a logged-in user");
    }
}

ProtocolPipeline::Answer ProtocolPipeline::Handle(const std::string& path, const std::string& vectorHeader,
                                                  const std::string& body) const {
    // "/a" and "a" both become "a". The empty test must come first, because front() on an empty
    // string is undefined.
    const std::string uri = path.empty() || path.front() != '/' ? path : path.substr(1);
    const auto vector = ProtocolCodec::ParseVector(vectorHeader);
    if (!vector) {
        // Without the vector no answer can be encrypted for this client; say so in the clear.
        return {500,
                AnswerRecords::ServerError("invalid payload-session",
                                           "the payload-session header must hold 32 hexadecimal digits")
                    .dump(),
                "invalid payload-session", false};
    }

    // Dereferences the vector, so it may be used only after the check above. The message also
    // becomes the Outcome that is logged.
    auto fail = [&](const std::string& message, const std::string& description) {
        return Answer{500, codec_.Encrypt(Text(AnswerRecords::ServerError(message, description)), *vector), message,
                      true};
    };

    std::string plain;
    try {
        plain = codec_.Decrypt(body, *vector);
    } catch (const std::exception&) {
        return fail("cannot decrypt request",
                    "the body does not decrypt with the shared key and the payload-session vector");
    }
    // Writing or copying a tree recurses once per level: deep nesting is refused before one is built.
    if (VelmoraConnector::JsonNesting::Exceeds(plain)) {
        return fail("malformed request", "the request nests deeper than " +
                                             std::to_string(VelmoraConnector::JsonNesting::kMaxDepth) + " levels");
    }
    // With exceptions turned off, bad JSON comes back as a discarded value. Arrays and plain
    // values are refused as well, because the checks below read fields by name.
    const nlohmann::json request = nlohmann::json::parse(plain, nullptr, false);
    if (request.is_discarded() || !request.is_object()) {
        return fail("malformed request", "the decrypted body is not a JSON object");
    }

    try {
        tickets_.Check(uri, request);
        // Checked after the ticket, so only correctly signed requests are remembered.
        if (!replays_.FirstSight(ProtocolCodec::VectorText(*vector) + JsonFields::String(request, "ticket"),
                                 clock_())) {
            throw ServerFailure("invalid ticket", "this request was already received: a replay is refused");
        }
        CheckApplication(request);
        upgrades_.Check(request);
        // Looked up after the version check, so an outdated client gets the upgrade failure even
        // for a URI without a handler.
        const Router::Route* route = router_.Find(uri);
        if (route == nullptr) throw ServerFailure("unknown request", "no handler for \"" + uri + "\"");
        if (route->RequiresLogin) CheckSession(request);

        // The user id is 0 on routes without login, even if the request names one, because nothing
        // has verified it. The session is passed on in both cases.
        RequestContext context{Router::Canonical(uri), request,
                               route->RequiresLogin ? JsonFields::Integer(request, "userId") : 0,
                               JsonFields::String(request, "session"), clock_()};
        // Encryption happens inside the try, so a failure there is also answered as an internal
        // error.
        return {200, codec_.Encrypt(Text(route->Handle(context)), *vector), "OK"};
    } catch (const ServerFailure& failure) {
        // These texts are written for the client and are sent as they are.
        return fail(failure.Message, failure.Description);
    } catch (const std::exception& e) {
        // Other exception texts go only to the log. Exceptions not derived from std::exception,
        // and those thrown by fail itself, leave this method for the caller to handle.
        spdlog::error("handler for {} failed: {}", uri, e.what());
        return fail("internal error", "the server could not handle the request");
    }
}

}  // namespace DevServer
