/*
 * Asks game/common/settings for a Settings record, sending an optional ad configuration id and a
 * User along.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/Settings.h"
#include "connector/records/User.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestSettings : public Request<Settings> {
public:
    std::optional<std::string> adConfigId;
    // Created up front, so callers can write through the pointer at once; in requests such as
    // RequestUpdateUser it is null until assigned.
    std::shared_ptr<User> user = std::make_shared<User>();

    template <class V>
    void Fields(V& v) {
        v("adConfigId", adConfigId);
        v("user", user);
    }
    VELMORA_REQUEST(RequestSettings, Request<Settings>,
                    {.uri = "game/common/settings", .description = "Gets the settings from the server."})
};

}  // namespace VelmoraConnector
