#include "apps/dev-server/handlers/AccountHandlers.h"

#include "apps/dev-server/handlers/AnswerRecords.h"
#include "apps/dev-server/handlers/EmailCheck.h"
#include "apps/dev-server/handlers/JsonFields.h"
#include "apps/dev-server/handlers/ServiceRecords.h"
#include "apps/dev-server/protocol/ServerFailure.h"
#include "apps/dev-server/state/SecretHasher.h"

namespace DevServer {

// The flag is false for the three calls that start a session and true for the three that act on
// request.UserId.
void AccountHandlers::Register(Router& router) {
    router.Add("user/autoRegister", false, [this](const RequestContext& r) { return AutoRegister(r); });
    router.Add("user/device", false, [this](const RequestContext& r) { return DeviceLogin(r); });
    router.Add("user/login", false, [this](const RequestContext& r) { return Login(r); });
    router.Add("user/updateUser", true, [this](const RequestContext& r) { return UpdateUser(r); });
    router.Add("user/updateUsername", true, [this](const RequestContext& r) { return UpdateUsername(r); });
    router.Add("user/updateOnlinePresence", true, [this](const RequestContext& r) { return UpdateOnlinePresence(r); });
}

std::string AccountHandlers::NewSession(std::int64_t userId) {
    std::string session = SecretHasher::RandomHex(16);
    store_.SetSessionHash(userId, SecretHasher::Sha256Hex(session));
    return session;
}

nlohmann::json AccountHandlers::SessionUser(const UserRecord& user, const std::string& session,
                                            const std::string& password) {
    nlohmann::json answer = AnswerRecords::SessionUser(user, session, password);
    ServiceRecords::AddProfile(answer, profiles_.Read(user.UserId));
    return answer;
}

UserRecord AccountHandlers::RequireUser(std::int64_t userId) {
    auto user = store_.FindUser(userId);
    if (!user) throw ServerFailure("user_not_found", "no user with number " + std::to_string(userId));
    return *user;
}

nlohmann::json AccountHandlers::AutoRegister(const RequestContext& request) {
    const auto& given = JsonFields::Object(request.Body, "user");
    UserRecord user;
    user.DeviceId = JsonFields::String(given, "deviceId");
    user.Email = JsonFields::String(given, "email");
    user.Locale = JsonFields::String(request.Body, "locale");
    user.AcceptedTerms = JsonFields::Boolean(request.Body, "acceptedTerms");
    // An empty email is allowed; a given one is checked before CreateUser, so a refused address
    // leaves no half-made account.
    if (!user.Email.empty()) EmailCheck::Require(user.Email);

    // The password is handed out once, here; the store keeps a salted digest only.
    const std::string password = SecretHasher::RandomHex(8);
    user.PasswordSalt = SecretHasher::RandomHex(16);
    user.PasswordHash = SecretHasher::PasswordHash(password, user.PasswordSalt);
    user.UserId = store_.CreateUser(user, request.NowMs);

    std::string wanted = JsonFields::String(given, "username");
    // A missing or taken name does not fail the registration: user 42 becomes "Player42". That
    // name needs the number, so naming can only follow CreateUser.
    if (wanted.empty() || !store_.TryRename(user.UserId, wanted)) {
        wanted = "Player" + std::to_string(user.UserId);
        store_.TryRename(user.UserId, wanted);
    }
    user.Username = wanted;
    return SessionUser(user, NewSession(user.UserId), password);
}

nlohmann::json AccountHandlers::DeviceLogin(const RequestContext& request) {
    const std::string deviceId = JsonFields::String(JsonFields::Object(request.Body, "user"), "deviceId");
    auto user = store_.FindUserByDevice(deviceId);
    if (!user) throw ServerFailure("user_not_found", "no user has registered this device");
    return SessionUser(*user, NewSession(user->UserId));
}

nlohmann::json AccountHandlers::Login(const RequestContext& request) {
    const auto& given = JsonFields::Object(request.Body, "user");
    const std::string username = JsonFields::String(given, "username");
    // The name wins when both are sent; userId counts only when username is empty.
    std::optional<UserRecord> user =
        username.empty() ? store_.FindUser(JsonFields::Integer(given, "userId")) : store_.FindUserByName(username);
    // An account without a password hash gets the same failure as an unknown one, before any
    // password is compared.
    if (!user || user->PasswordHash.empty()) {
        throw ServerFailure("unknown username", "no account with this name or number can log in");
    }
    const std::string password = JsonFields::String(given, "password");
    // The given password is hashed with the account's own salt, since digests made with different
    // salts cannot be compared.
    if (!SecretHasher::Equal(SecretHasher::PasswordHash(password, user->PasswordSalt), user->PasswordHash)) {
        throw ServerFailure("wrong password", "the password does not match the account");
    }
    return SessionUser(*user, NewSession(user->UserId));
}

nlohmann::json AccountHandlers::UpdateUser(const RequestContext& request) {
    const auto& given = JsonFields::Object(request.Body, "user");
    UserRecord user = RequireUser(request.UserId);
    // Absent fields keep their stored value; an email sent as "" skips the check and clears the
    // address in the record.
    if (JsonFields::Has(given, "email")) {
        user.Email = JsonFields::String(given, "email");
        if (!user.Email.empty()) EmailCheck::Require(user.Email);
    }
    if (JsonFields::Has(given, "locale")) user.Locale = JsonFields::String(given, "locale");
    if (JsonFields::Has(given, "deviceId")) user.DeviceId = JsonFields::String(given, "deviceId");
    const std::string username = JsonFields::String(given, "username");
    if (!username.empty() && username != user.Username) {
        // The rename comes before SaveProfile, so a taken name throws while the other changes are
        // still only in the local copy. Sending the current name again is no rename and cannot
        // clash.
        if (!store_.TryRename(user.UserId, username)) {
            throw ServerFailure("user already exists", "another user has the name \"" + username + "\"");
        }
        user.Username = username;
    }
    store_.SaveProfile(user);
    // SessionUser reads profiles_ again, so this must come first for the answer to show the new
    // values.
    profiles_.Update(user.UserId, given);
    return SessionUser(user, request.Session);
}

nlohmann::json AccountHandlers::UpdateUsername(const RequestContext& request) {
    const std::string username = JsonFields::String(JsonFields::Object(request.Body, "user"), "username");
    if (username.empty()) throw ServerFailure("invalid username", "the request carries no user.username");
    if (!store_.TryRename(request.UserId, username)) {
        throw ServerFailure("user already exists", "another user has the name \"" + username + "\"");
    }
    // The user is read after the rename, so the answer is built from the stored record.
    return SessionUser(RequireUser(request.UserId), request.Session);
}

nlohmann::json AccountHandlers::UpdateOnlinePresence(const RequestContext& request) {
    const std::int32_t activity =
        JsonFields::Int32(JsonFields::Object(request.Body, "applicationActivityStatus"), "activityId");
    const auto before = store_.FindUser(request.UserId);
    store_.SetPresence(request.UserId, activity, request.NowMs);
    if (before && presenceUpdated_) presenceUpdated_(*before, request.NowMs);
    return AnswerRecords::UserState(std::nullopt);
}

}  // namespace DevServer
