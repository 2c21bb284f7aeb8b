#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/dev-server/state/StateStore.h"

namespace DevServer {

// The answer records as the client's reader expects them: keys as on the wire, "" as null.
class AnswerRecords {
public:
    static nlohmann::json Ok();
    // `session` and `password` are only sent to the user they belong to, right after they are made.
    static nlohmann::json SessionUser(const UserRecord& user, const std::string& session,
                                      const std::string& password = {});
    static nlohmann::json UserState(const std::optional<std::string>& data);
    static nlohmann::json Privacy(std::int64_t userId, const PrivacyRecord& record, const std::string& dumpPassword);
    static nlohmann::json Settings(bool acceptedTerms, const std::string& adConfig, std::int64_t nowMs);
    static nlohmann::json ServerError(const std::string& message, const std::string& description);

    static nlohmann::json TextOrNull(const std::string& text);
};

}  // namespace DevServer
