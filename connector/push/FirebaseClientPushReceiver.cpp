/*
 * Filters push data by its type entry and passes complete client pushes on to the client push
 * handler.
 */
#include "connector/push/FirebaseClientPushReceiver.h"

#include "connector/log/ConnectorLog.h"

namespace VelmoraConnector {

void FirebaseClientPushReceiver::OnFirebaseMessage(const std::map<std::string, std::string>& data) {
    auto kind = data.find(kTypeKey);
    // Other kinds of push are normal here, so they are left without a log line.
    if (kind == data.end() || kind->second != kClientPushValue) return;
    auto type = data.find(kPushTypeKey);
    auto payload = data.find(kPayloadKey);
    if (type == data.end() || payload == data.end()) {
        // When both entries are missing, the warning names the push type key.
        ConnectorLog::Warn(std::string("received a client push from firebase without ") +
                           (type == data.end() ? kPushTypeKey : kPayloadKey) + "; it is dropped");
        return;
    }
    ConnectorLog::Info("received data push from firebase with type=" + type->second +
                       " and payload=" + payload->second);
    clientPushHandler_->ProcessMessage(type->second, payload->second);
}

}  // namespace VelmoraConnector
