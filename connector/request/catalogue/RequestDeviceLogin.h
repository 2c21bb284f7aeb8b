/*
 * Declares a login by registered device: it has the same fields and answer type as RequestLogin
 * but goes to user/device.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/SessionUser.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

class RequestDeviceLogin : public Request<SessionUser> {
public:
    // Null until set; the object is shared with whoever else holds the pointer.
    std::shared_ptr<SessionUser> user;
    std::optional<std::string> advertisingId;

    template <class V>
    void Fields(V& v) {
        v("user", user);
        v("advertisingId", advertisingId);
    }
    // Works without a login, since its answer is what supplies the SessionUser.
    VELMORA_REQUEST(RequestDeviceLogin, Request<SessionUser>,
                    {.uri = "user/device",
                     .description = "Checks if the user have registered a device that we can use.",
                     .requiresLogin = false})
};

}  // namespace VelmoraConnector
