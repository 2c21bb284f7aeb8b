#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "connector/json/RecordDeclaration.h"

namespace VelmoraConnector {

class ClientPushMessage;

// One entry of the push-type table: the message class and how to decode its payload.
struct ClientPushMessageType {
    std::type_index Type;
    // Decodes the payload JSON as the class; throws on a payload that is not JSON.
    std::function<std::shared_ptr<ClientPushMessage>(const std::string& payload)> Decode;
};

// A message the server sends a client through the push service.
class ClientPushMessage : public Record {
public:
    std::optional<std::string> Type;

    template <class V>
    void Fields(V& v) {
        v("type", Type);
    }
    VELMORA_RECORD(ClientPushMessage, Record)

    // "ClientPushMessage{Type=...}".
    virtual std::string ToString() const;

    // Push-type text to message class: "NOTIFY_OBSERVABLE" -> NotifyObservableMessage.
    static const std::map<std::string, ClientPushMessageType>& TypeMapping();
    // The class of a push type, or none.
    static std::optional<std::type_index> GetTypeForStringType(const std::string& stringType);
};

}  // namespace VelmoraConnector
