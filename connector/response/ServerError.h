/*
 * Carries a server-reported failure from its JSON body to the code that handles the error. The
 * nested record is filled through Fields, then the constructor copies its two values into the
 * error and composes the base class's text from them. Handlers can compare ServerMessage with the
 * constants instead of parsing that text.
 */
#pragma once

#include <optional>
#include <string>

#include "connector/json/RecordDeclaration.h"
#include "connector/response/Error.h"

namespace VelmoraConnector {

// The server answered with status 500.
class ServerError : public Error {
public:
    // The body of a status-500 answer.
    class ServerErrorResponse : public Record {
    public:
        // Both stay optional, so a field the body left out differs from one sent empty.
        std::optional<std::string> message;
        std::optional<std::string> description;

        template <class V>
        void Fields(V& v) {
            v("message", message);
            v("description", description);
        }
        VELMORA_RECORD(ServerErrorResponse, Record)
    };

    explicit ServerError(const ServerErrorResponse& response);

    // Copies of the response's fields, absent when they were absent there; an absent message
    // equals none of the constants below.
    std::optional<std::string> ServerMessage;
    std::optional<std::string> ServerDescription;

    // Spelling is part of each value: "user_not_found" has underscores, "entity not found" has
    // spaces.
    static constexpr const char* WRONG_PASSWORD = "wrong password";
    static constexpr const char* UNKOWN_USERNAME = "unknown username";
    static constexpr const char* USER_ALREADY_EXIST = "user already exists";
    static constexpr const char* FORCE_UPGRADE = "force upgrade";
    static constexpr const char* INTERNAL_ERROR = "internal error";
    static constexpr const char* WRONG_USER = "wrong user";
    static constexpr const char* USER_NOT_FOUND = "user_not_found";
    static constexpr const char* INVALID_RECEIPT = "invalid receipt";
    static constexpr const char* ENTITY_NOT_FOUND = "entity not found";
    static constexpr const char* USER_HAS_NO_EMAIL = "user_has_no_email";
    static constexpr const char* SENDING_EMAIL_FAILED = "cannot_send_mail";
    static constexpr const char* INVALID_TEAMNAME = "invalid teamname";
    static constexpr const char* EXPLICIT_CONTENT = "explicit content";
    static constexpr const char* DEVICE_ALREADY_LINKED = "device already linked";
    static constexpr const char* EMAIL_ALREADY_REGISTERED = "email already registered";
    static constexpr const char* INVALID_EMAIL_FORMAT = "email has an invalid format";
};

}  // namespace VelmoraConnector
