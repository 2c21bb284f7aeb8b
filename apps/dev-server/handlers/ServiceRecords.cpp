/*
 * Builds the JSON records for public user data, profile members and wallets from values the
 * callers have already read. It touches no storage and keeps no state. PublicUser uses AddProfile
 * for its profile part, so a member added there appears in public answers as well as in session
 * answers.
 */
#include "apps/dev-server/handlers/ServiceRecords.h"

#include <cstdio>

#include "apps/dev-server/handlers/AnswerRecords.h"

namespace DevServer {
namespace {

// Only an absent value becomes null; a present but empty text stays "".
nlohmann::json OptionalText(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

}  // namespace

void ServiceRecords::AddProfile(nlohmann::json& user, const UserProfile& profile) {
    user["publicClientReadState"] = OptionalText(profile.PublicClientReadState);
    user["avatarId"] = profile.AvatarId;
    user["useFacebookImage"] = profile.UseFacebookImage;
    user["avatarId2"] = profile.AvatarId2;
    user["applicationAvatarUrl"] = OptionalText(profile.ApplicationAvatarUrl);
}

nlohmann::json ServiceRecords::PublicUser(const UserRecord& user, const UserProfile& profile) {
    char tag[8];
    // The tag is the last four digits of the user number, padded with zeros: 1234567 gives "4567"
    // and 42 gives "0042". Different users can share a tag, so it identifies nobody by itself.
    std::snprintf(tag, sizeof tag, "%04lld", static_cast<long long>(user.UserId % 10000));
    nlohmann::json answer{
        {"status", "OK"},
        {"userId", user.UserId},
        {"username", AnswerRecords::TextOrNull(user.Username)},
        {"userNameForTag", AnswerRecords::TextOrNull(user.Username)},
        {"userNameDigitTag", tag},
        {"facebookId", nullptr},
    };
    AddProfile(answer, profile);
    return answer;
}

// The refill time is the constant 0, whatever the wallet.
nlohmann::json ServiceRecords::Wallet(std::int64_t userId, std::int32_t applicationId, std::int32_t currency,
                                      std::int64_t amount) {
    return nlohmann::json{{"userId", userId},
                          {"applicationId", applicationId},
                          {"currency", currency},
                          {"amount", amount},
                          {"autoRefillTimestamp", 0}};
}

}  // namespace DevServer
