#include "connector/Velmora.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "connector/Utils.h"
#include "connector/crypto/ConnectorSecrets.h"
#include "connector/crypto/Encryption.h"
#include "connector/json/RecordDefinition.h"
#include "connector/json/internal/JsonNesting.h"
#include "connector/request/internal/RawRequest.h"
#include "platform/crypto/Sha1.h"
#include "platform/text/Hex.h"

namespace VelmoraConnector {
namespace {
struct GlobalTable {
    std::mutex lock;
    std::vector<GlobalTrackVar> variables;  // enumeration order = first registration order
};
GlobalTable& Globals() {
    static GlobalTable table;
    return table;
}

std::atomic<bool> autoSingleOrArray{false};

// The text under `key`, or `otherwise` when there is none; valid while `data` is unchanged.
std::string_view TextOr(const JsonValue& data, const char* key, std::string_view otherwise) {
    auto found = data.find(key);
    if (found == data.end() || !found->is_string()) return otherwise;
    return found->get_ref<const std::string&>();
}
}  // namespace

void Velmora::SetSigningSalt(std::string salt) {
    ConnectorSecrets::SetDefaultSigningSalt(std::move(salt));
}

void Velmora::SetSessionFallback(std::string word) {
    ConnectorSecrets::SetDefaultSessionFallback(std::move(word));
}

void Velmora::AddGlobalTrackVar(const GlobalTrackVar& globalTrackVar) {
    GlobalTable& table = Globals();
    std::lock_guard guard(table.lock);
    for (auto& existing : table.variables) {
        if (existing.Key() == globalTrackVar.Key()) {
            // Overwriting in place keeps the position: registering a, b and then a again leaves
            // the order a, b with the new a.
            existing = globalTrackVar;
            return;
        }
    }
    table.variables.push_back(globalTrackVar);
}

std::vector<GlobalTrackVar> Velmora::GlobalTrackVars() {
    GlobalTable& table = Globals();
    std::lock_guard guard(table.lock);
    // The copy is made while the lock is held, so SerializeRequest can loop over it without the
    // mutex and later registrations do not disturb that loop.
    return table.variables;
}

std::shared_ptr<RawRequest> Velmora::SerializeRequest(RequestBase& request) {
    // The variables go into the caller's request object itself, so this has to run before ToJson
    // below. Serializing the same object again adds them again.
    for (const auto& variable : GlobalTrackVars()) request.AddGlobalTrackVar(variable);
    const APIAttribute& attribute = request.GetAttribute();
    if (attribute.uri.empty()) throw std::logic_error(std::string(request.RecordName()) + " declares an empty uri");
    APIAttribute::Register(typeid(request), attribute);

    auto raw = std::make_shared<RawRequest>();
    raw->URI = attribute.uri;
    raw->Description = attribute.description;
    raw->Persisted = attribute.persisted;
    raw->RequiresLogin = attribute.requiresLogin;
    raw->RequestType = std::type_index(typeid(request));
    raw->requestData = request.ToJson();
    return raw;
}

std::string Velmora::SerializeObjectToJson(const Record& object) {
    return object.ToJsonText();
}

void Velmora::SignRequest(RawRequest& rawRequest) {
    SignRequest(rawRequest, *ConnectorSecrets::Default());
}

void Velmora::SignRequest(RawRequest& rawRequest, const ConnectorSecrets& secrets) {
    SignRequestAt(rawRequest, Utils::GetEpochTimestamp(), secrets);
}

void Velmora::SignRequestAt(RawRequest& rawRequest, std::int64_t nowMilliseconds) {
    SignRequestAt(rawRequest, nowMilliseconds, *ConnectorSecrets::Default());
}

void Velmora::SignRequestAt(RawRequest& rawRequest, std::int64_t nowMilliseconds, const ConnectorSecrets& secrets) {
    const std::string& salt = secrets.SigningSalt();
    const std::string_view uri = rawRequest.URI ? std::string_view(*rawRequest.URI) : std::string_view();
    const auto slash = uri.rfind('/');
    const std::string_view method = slash == std::string_view::npos ? uri : uri.substr(slash + 1);
    const std::string_view session = TextOr(rawRequest.requestData, "session", secrets.SessionFallback());
    const std::string_view version = TextOr(rawRequest.requestData, "version", {});
    const std::string now = std::to_string(nowMilliseconds);
    std::string text;
    text.reserve(salt.size() + version.size() + method.size() + session.size() + now.size());
    text.append(salt).append(version).append(method).append(session).append(now);
    const auto digest = Crypto::Sha1::Digest({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});

    rawRequest.requestData["ticket"] = Text::Hex::Encode(digest, Text::Hex::Case::Lower);
    rawRequest.requestData["timestamp"] = now;
}

SerializedRequest Velmora::SerializeRequest(const RawRequest& rawRequest, ByteView encryptionKey) {
    SerializedRequest serialized;
    serialized.URI = rawRequest.URI;
    serialized.Description = rawRequest.Description;
    serialized.Persisted = rawRequest.Persisted;
    serialized.Body = rawRequest.Json();
    serialized.EncryptionKey.assign(encryptionKey.begin(), encryptionKey.end());
    // Body and EncryptionSalt must both be filled before the Encrypt call, which reads them from
    // this struct. A new vector for each call makes equal bodies encrypt differently.
    serialized.EncryptionSalt = Encryption::SecuredRandom(16);
    serialized.EncryptedBody =
        Encryption::Encrypt({reinterpret_cast<const std::uint8_t*>(serialized.Body.data()), serialized.Body.size()},
                            encryptionKey, serialized.EncryptionSalt);
    return serialized;
}

std::string Velmora::DeserializeResponseToString(ByteView encryptionKey, ByteView encryptionSalt,
                                                 ByteView responseBody) {
    // Decrypted straight into the text, with room after it for the cipher's last block and
    // for the JSON parser to read the text where it is (JsonDocument::kPadding).
    std::string text(responseBody.size() + 16 + JsonDocument::kPadding, '\0');
    const std::size_t length = Encryption::DecryptInto(responseBody, encryptionKey, encryptionSalt,
                                                       {reinterpret_cast<std::uint8_t*>(text.data()), text.size()});
    // Cuts off the spare room. A 32-byte cipher text starts with a buffer of 48 bytes plus
    // kPadding and ends as 16 to 31 characters, since the cipher's padding takes at least one
    // byte.
    text.resize(length);
    return text;
}

std::shared_ptr<ServerError> Velmora::DeserializeErrorResponse(const std::string& responseBody) {
    using Body = ServerError::ServerErrorResponse;
    // An empty result from the direct text reader sends the body through ParseBody and the tree
    // reader with the same kind of options.
    auto response = RecordReading::ReadText<Body>(responseBody, ReadOptions::Plain());
    if (!response) response = RecordReading::Read<Body>(ParseBody(responseBody), ReadOptions::Plain());
    return std::make_shared<ServerError>(*response);
}

bool Velmora::AutoSingleOrArrayConverter() {
    // Relaxed order is enough because the flag publishes no other data; a reader simply sees the
    // old or the new setting.
    return autoSingleOrArray.load(std::memory_order_relaxed);
}

void Velmora::SetAutoSingleOrArrayConverter(bool enabled) {
    autoSingleOrArray.store(enabled, std::memory_order_relaxed);
}

ReadOptions Velmora::ResponseReadOptions() {
    ReadOptions options;
    options.typeTransitions = true;
    // The switch is read once here, so DeserializeResponse uses one setting for both its fast path
    // and its tree path, even if the switch changes meanwhile.
    options.singleOrArrayGlobal = AutoSingleOrArrayConverter();
    return options;
}

JsonValue Velmora::ParseBody(const std::string& responseBody) {
    return JsonNesting::Parse(responseBody, "The answer");
}

std::shared_ptr<Record> Velmora::ReadBody(const std::string& responseBody, const RecordReading::Target& target,
                                          const ReadOptions& options) {
    return RecordReading::ReadTree(ParseBody(responseBody), target, options);
}

}  // namespace VelmoraConnector
