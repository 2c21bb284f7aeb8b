/*
 * Builds the JSON records that handlers send, as plain mappings from the arguments with no state
 * or lookups of their own. SessionUser fills the fields that no argument covers with a fixed null,
 * false, zero or empty list, so the record keeps its shape for every user. Callers decide what may
 * be disclosed, except in Privacy, which holds the dump password back itself.
 */
#include "apps/dev-server/handlers/AnswerRecords.h"

#include <cstdio>

namespace DevServer {

nlohmann::json AnswerRecords::TextOrNull(const std::string& text) {
    return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text);
}

nlohmann::json AnswerRecords::Ok() {
    return nlohmann::json{{"status", "OK"}};
}

nlohmann::json AnswerRecords::SessionUser(const UserRecord& user, const std::string& session,
                                          const std::string& password) {
    char tag[8];
    // The last four digits, padded with zeros: user 42 gets "0042" and user 1234567 gets "4567",
    // so two users can share a tag.
    std::snprintf(tag, sizeof tag, "%04lld", static_cast<long long>(user.UserId % 10000));
    return nlohmann::json{
        {"status", "OK"},
        {"userId", user.UserId},
        {"username", TextOrNull(user.Username)},
        {"userNameForTag", TextOrNull(user.Username)},
        {"userNameDigitTag", tag},
        {"publicClientReadState", nullptr},
        {"avatarId", 0},
        {"useFacebookImage", false},
        {"avatarId2", 0},
        {"password", TextOrNull(password)},
        {"email", TextOrNull(user.Email)},
        {"session", TextOrNull(session)},
        {"deviceId", TextOrNull(user.DeviceId)},
        {"locale", TextOrNull(user.Locale)},
        {"velmoraTags", nlohmann::json::array()},
        {"payer", false},
        {"applications", nlohmann::json::array()},
        {"abTests", nlohmann::json::array()},
        {"inventory", nlohmann::json::array()},
    };
}

// Unlike TextOrNull this keeps an empty string as "": only absent data becomes null.
nlohmann::json AnswerRecords::UserState(const std::optional<std::string>& data) {
    return nlohmann::json{{"status", "OK"}, {"userStateData", data ? nlohmann::json(*data) : nlohmann::json(nullptr)}};
}

nlohmann::json AnswerRecords::Privacy(std::int64_t userId, const PrivacyRecord& record,
                                      const std::string& dumpPassword) {
    // Both parts start as null and are filled independently; an empty state leaves its part null.
    nlohmann::json answer{{"status", "OK"}, {"dataRequestStatus", nullptr}, {"dataRemovalStatus", nullptr}};
    if (!record.DumpState.empty()) {
        // The password goes out only in state "READY"; in other states the field is null even if
        // one was passed.
        answer["dataRequestStatus"] = {
            {"userId", userId},
            {"email", TextOrNull(record.DumpEmail)},
            {"state", record.DumpState},
            {"password", record.DumpState == "READY" ? TextOrNull(dumpPassword) : nlohmann::json(nullptr)},
        };
    }
    if (!record.RemovalState.empty()) {
        answer["dataRemovalStatus"] = {{"userId", userId}, {"state", record.RemovalState}};
    }
    return answer;
}

nlohmann::json AnswerRecords::Settings(bool acceptedTerms, const std::string& adConfig, std::int64_t nowMs) {
    // The flag travels as the text "True" or "False", not as a JSON boolean, and an empty adConfig
    // becomes "default".
    return nlohmann::json{
        {"status", "OK"},
        {"properties",
         nlohmann::json::array({{{"key", "HasAcceptedTerms"}, {"value", acceptedTerms ? "True" : "False"}}})},
        {"timestamp", nowMs},
        {"mainRefreshTime", 300.0},
        {"chatRefreshTime", 30.0},
        {"adConfig", adConfig.empty() ? "default" : adConfig},
        {"bannerCampaigns", nlohmann::json::array()},
    };
}

// Carries no "status" member, unlike the other records here.
nlohmann::json AnswerRecords::ServerError(const std::string& message, const std::string& description) {
    return nlohmann::json{{"message", message}, {"description", description}};
}

}  // namespace DevServer
