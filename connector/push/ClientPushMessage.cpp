/*
 * Holds the table from push type text to message class and decoder. Entry fills both from the same
 * T, so they cannot disagree, and the static cast in ClientPushHandler's typed listeners depends
 * on that.
 */
#include "connector/push/ClientPushMessage.h"

#include "connector/json/JsonValue.h"
#include "connector/json/RecordDefinition.h"
#include "connector/push/NotifyObservableMessage.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(ClientPushMessage)

namespace {
template <class T>
ClientPushMessageType Entry() {
    return ClientPushMessageType{typeid(T), [](const std::string& payload) -> std::shared_ptr<ClientPushMessage> {
                                     return RecordReading::Read<T>(JsonValue::parse(payload), ReadOptions::Plain());
                                 }};
}
}  // namespace

// A missing type prints as empty text: "ClientPushMessage{Type=}".
std::string ClientPushMessage::ToString() const {
    return "ClientPushMessage{Type=" + Type.value_or("") + "}";
}

const std::map<std::string, ClientPushMessageType>& ClientPushMessage::TypeMapping() {
    // Built on the first call and kept until the program ends, so returned references stay valid.
    static const std::map<std::string, ClientPushMessageType> mapping = {
        {"NOTIFY_OBSERVABLE", Entry<NotifyObservableMessage>()},
    };
    return mapping;
}

std::optional<std::type_index> ClientPushMessage::GetTypeForStringType(const std::string& stringType) {
    const auto& mapping = TypeMapping();
    auto found = mapping.find(stringType);
    if (found == mapping.end()) return std::nullopt;
    return found->second.Type;
}

}  // namespace VelmoraConnector
