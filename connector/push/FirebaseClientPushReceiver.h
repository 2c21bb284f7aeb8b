#pragma once

#include <map>
#include <string>

#include "connector/push/ClientPushReceiver.h"

namespace VelmoraConnector {

// Takes the data entries of a push-service data message, as the host receives them.
class FirebaseClientPushReceiver : public ClientPushReceiver {
public:
    static constexpr const char* kTypeKey = "velmora.type";
    static constexpr const char* kClientPushValue = "velmora.client.push";
    static constexpr const char* kPushTypeKey = "velmora.client.push.type";
    static constexpr const char* kPayloadKey = "velmora.client.push.payload";

    using ClientPushReceiver::ClientPushReceiver;

    // Only client pushes ("velmora.type" = "velmora.client.push") are handled; one without
    // its type or payload entry is logged as a warning and dispatched to no one.
    void OnFirebaseMessage(const std::map<std::string, std::string>& data);
};

}  // namespace VelmoraConnector
