#include "apps/dev-server/handlers/UserHandlers.h"

#include <charconv>
#include <vector>

#include "apps/dev-server/handlers/AnswerRecords.h"
#include "apps/dev-server/handlers/CacheableAnswer.h"
#include "apps/dev-server/handlers/EmailCheck.h"
#include "apps/dev-server/handlers/JsonFields.h"
#include "apps/dev-server/handlers/ServiceRecords.h"
#include "apps/dev-server/protocol/ServerFailure.h"
#include "apps/dev-server/state/SecretHasher.h"
#include "apps/dev-server/state/SqlStatement.h"

namespace DevServer {
namespace {

// "userIds" travels as a list of texts; numbers are taken too. Entries that name no number
// are skipped.
std::vector<std::int64_t> UserIds(const nlohmann::json& body) {
    std::vector<std::int64_t> ids;
    const nlohmann::json& list = JsonFields::Array(body, "userIds");
    if (list.size() > UserHandlers::kMaxUsersPerRead) {
        throw ServerFailure("too many users",
                            "at most " + std::to_string(UserHandlers::kMaxUsersPerRead) + " users can be read at once");
    }
    for (const auto& entry : list) {
        std::int64_t id = 0;
        if (entry.is_string()) {
            const auto& text = entry.get_ref<const std::string&>();
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
            if (error != std::errc() || end != text.data() + text.size()) continue;
        } else {
            id = JsonFields::IntegerValue(entry, "userIds");
        }
        if (id > 0) ids.push_back(id);
    }
    return ids;
}

}  // namespace

UserHandlers::UserHandlers(StateStore& store, Settings settings)
    : store_(store), profiles_(store), tokens_(store), settings_(settings) {}

void UserHandlers::Register(Router& router) {
    // The calls added with false identify the account from the request body; the others rely on
    // request.UserId.
    router.Add("user/register", false, [this](const RequestContext& r) { return RegisterUser(r); });
    router.Add("user/resetPassword", false, [this](const RequestContext& r) { return ResetPassword(r); });
    router.Add("user/readUserWithAccountToken", false,
               [this](const RequestContext& r) { return ReadUserWithAccountToken(r); });
    router.Add("user/generateAccountToken", true, [this](const RequestContext& r) { return GenerateAccountToken(r); });
    router.Add("user/registerPushId", true, [this](const RequestContext& r) { return RegisterPushId(r); });
    router.Add("user/readOtherUser", true, [this](const RequestContext& r) { return ReadUser(r); });
    router.Add("user/readUsers", true, [this](const RequestContext& r) { return ReadUsers(r); });
}

// The caller gets the plain token and the store its SHA-256. The plain token cannot be read back
// later, so it must go into the answer now.
std::string UserHandlers::NewSession(std::int64_t userId) {
    std::string session = SecretHasher::RandomHex(16);
    store_.SetSessionHash(userId, SecretHasher::Sha256Hex(session));
    return session;
}

// Salt and hash change in one statement, so a login never sees the new salt beside the old hash.
// The plain password is returned for the answer; a user id without a row changes nothing.
std::string UserHandlers::NewPassword(std::int64_t userId, const std::string& password) {
    const std::string salt = SecretHasher::RandomHex(16);
    store_.WithDatabase([&](sqlite3* db) {
        SqlStatement(db, "UPDATE users SET password_salt = ?2, password_hash = ?3 WHERE user_id = ?1")
            .Bind(1, userId)
            .Bind(2, salt)
            .Bind(3, SecretHasher::PasswordHash(password, salt))
            .Run();
    });
    return password;
}

bool UserHandlers::EmailTaken(const std::string& email) {
    bool taken = false;
    store_.WithDatabase([&](sqlite3* db) {
        SqlStatement query(db, "SELECT 1 FROM users WHERE email = ?1 COLLATE NOCASE LIMIT 1");
        query.Bind(1, email);
        taken = query.Step();
    });
    return taken;
}

nlohmann::json UserHandlers::SessionUserAnswer(const UserRecord& user, const std::string& session,
                                               const std::string& password) {
    nlohmann::json answer = AnswerRecords::SessionUser(user, session, password);
    // The profile is read at the time of the answer, so changes made earlier in the same call show
    // up in it.
    ServiceRecords::AddProfile(answer, profiles_.Read(user.UserId));
    return answer;
}

nlohmann::json UserHandlers::RegisterUser(const RequestContext& request) {
    const auto& given = JsonFields::Object(request.Body, "user");
    UserRecord user;
    user.Username = JsonFields::String(given, "username");
    user.Email = JsonFields::String(given, "email");
    user.DeviceId = JsonFields::String(given, "deviceId");
    user.Locale = JsonFields::String(request.Body, "locale");
    user.AcceptedTerms = JsonFields::Boolean(request.Body, "acceptedTerms");
    const std::string password = JsonFields::String(given, "password");
    if (user.Username.empty() || password.empty()) {
        throw ServerFailure("invalid user", "registering needs user.username and user.password");
    }
    // The length is counted in bytes: 5 are refused and 6 are accepted.
    if (password.size() < kMinPasswordLength) {
        throw ServerFailure("invalid password",
                            "a password needs at least " + std::to_string(kMinPasswordLength) + " characters");
    }
    // The e-mail address is optional; without one, a later reset from another device fails with
    // user_has_no_email.
    if (!user.Email.empty()) EmailCheck::Require(user.Email);
    user.PasswordSalt = SecretHasher::RandomHex(16);
    // Hashed before the transaction starts, so the work inside it is just two lookups and the
    // insert.
    user.PasswordHash = SecretHasher::PasswordHash(password, user.PasswordSalt);

    // Name and e-mail are checked and taken under one transaction, so two registrations
    // cannot both get them.
    store_.Transact([&](sqlite3*) {
        // Both checks throw before CreateUser runs, so a refused registration writes nothing.
        // EmailTaken calls WithDatabase from inside Transact, so the store must allow that
        // nesting.
        if (store_.FindUserByName(user.Username)) {
            throw ServerFailure("user already exists", "another user has the name \"" + user.Username + "\"");
        }
        if (!user.Email.empty() && EmailTaken(user.Email)) {
            throw ServerFailure("email already registered", "another account uses this e-mail address");
        }
        user.UserId = store_.CreateUser(user, request.NowMs);
    });
    // The session needs the user number that CreateUser assigned, so it is made after the
    // transaction.
    return SessionUserAnswer(user, NewSession(user.UserId));
}

nlohmann::json UserHandlers::ResetPassword(const RequestContext& request) {
    const auto& given = JsonFields::Object(request.Body, "user");
    std::optional<UserRecord> user = store_.FindUserByName(JsonFields::String(given, "username"));
    // The name is tried first and the number only when the name finds nobody. With both given, a
    // known name decides.
    if (!user && JsonFields::Integer(given, "userId") > 0) user = store_.FindUser(JsonFields::Integer(given, "userId"));
    // An account without a username counts as unknown here, even when its number was found.
    if (!user || user->Username.empty()) {
        throw ServerFailure("unknown username", "no account with this name or number");
    }

    // Only the account's own logged-in device gets a new password handed over; anyone else
    // merely asks for the reset mail, which changes nothing and reveals nothing.
    const std::int64_t caller = JsonFields::Integer(request.Body, "userId");
    const std::string session = JsonFields::String(request.Body, "session");
    // The route does not demand a session, so this handler checks it itself. The caller must be
    // the very account being reset; a valid session of another user falls through to the mail
    // path.
    if (caller == user->UserId && !session.empty() && store_.HasSessionHash(caller, SecretHasher::Sha256Hex(session))) {
        const std::string password = NewPassword(user->UserId, SecretHasher::RandomHex(8));
        // Read again so the record carries the salt and hash that NewPassword has just written.
        // The session stays as it was, so the device remains logged in with the token it sent.
        user = store_.FindUser(user->UserId);
        return SessionUserAnswer(*user, session, password);
    }
    if (user->Email.empty()) {
        throw ServerFailure("user_has_no_email", "the account has no e-mail address to send a reset to");
    }
    // Only an event is recorded here; the old password keeps working.
    store_.AddEvent(user->UserId, "mail", "password reset requested", "", request.NowMs);
    return ServiceRecords::PublicUser(*user, profiles_.Read(user->UserId));
}

nlohmann::json UserHandlers::GenerateAccountToken(const RequestContext& request) {
    const auto issued = tokens_.Issue(request.UserId, request.NowMs, settings_.AccountTokenLifetimeMs);
    return nlohmann::json{{"status", "OK"}, {"token", issued.Token}, {"expiration", issued.ExpiresAtMs}};
}

nlohmann::json UserHandlers::ReadUserWithAccountToken(const RequestContext& request) {
    // The token is redeemed before the user is looked up. A bad token and a user that no longer
    // exists give the same failure.
    const auto userId = tokens_.Redeem(JsonFields::String(request.Body, "token"), request.NowMs);
    std::optional<UserRecord> user = userId ? store_.FindUser(*userId) : std::nullopt;
    if (!user) throw ServerFailure("entity not found", "the account token is unknown, spent or expired");
    // The token proves the account but carries no session, so the new device gets one of its own.
    return SessionUserAnswer(*user, NewSession(user->UserId));
}

nlohmann::json UserHandlers::RegisterPushId(const RequestContext& request) {
    auto user = store_.FindUser(request.UserId);
    if (!user) throw ServerFailure("user_not_found", "no user with number " + std::to_string(request.UserId));
    // Must come before the answer is built, because SessionUserAnswer reads the profile afresh.
    // The caller's present session is echoed, not replaced.
    profiles_.Update(request.UserId, JsonFields::Object(request.Body, "user"));
    return SessionUserAnswer(*user, request.Session);
}

nlohmann::json UserHandlers::ReadUser(const RequestContext& request) {
    const auto ids = UserIds(request.Body);
    // Only the first usable number counts: ["x", "7", "9"] reads user 7.
    std::optional<UserRecord> user = ids.empty() ? std::nullopt : store_.FindUser(ids.front());
    if (!user) throw ServerFailure("user_not_found", "the request names no known user");
    return CacheableAnswer::Finish(ServiceRecords::PublicUser(*user, profiles_.Read(user->UserId)), request.Body,
                                   request.NowMs);
}

nlohmann::json UserHandlers::ReadUsers(const RequestContext& request) {
    nlohmann::json users = nlohmann::json::array();
    for (const auto id : UserIds(request.Body)) {
        // Unknown users are left out without a failure, so the answer can be shorter than the
        // request. Clients must match entries by userId, not by position.
        if (auto user = store_.FindUser(id)) users.push_back(ServiceRecords::PublicUser(*user, profiles_.Read(id)));
    }
    return nlohmann::json{{"status", "OK"}, {"user", std::move(users)}};
}

}  // namespace DevServer
