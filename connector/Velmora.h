#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "connector/crypto/Bytes.h"
#include "connector/crypto/SerializedRequest.h"
#include "connector/json/DeserializationException.h"
#include "connector/json/JsonFwd.h"
#include "connector/json/Record.h"
#include "connector/json/TypeTransitionConverter.h"
#include "connector/request/GlobalTrackVar.h"
#include "connector/request/RequestBase.h"
#include "connector/response/ServerError.h"

namespace VelmoraConnector {

class RawRequest;
struct ConnectorSecrets;

// The connector's facade: builds, signs and encrypts requests, and decodes answers.
// Its tables (global tracking variables, type transitions) are process-wide; what it signs
// with is the default ConnectorSecrets unless it is given others.
class Velmora {
public:
    // The default secrets' signing configuration shared with the server; must be set before
    // the first send of a queue that has no secrets of its own.
    static void SetSigningSalt(std::string salt);
    static void SetSessionFallback(std::string word);

    // Later registrations under the same key replace earlier ones.
    static void AddGlobalTrackVar(const GlobalTrackVar& globalTrackVar);
    static std::vector<GlobalTrackVar> GlobalTrackVars();

    // The request's dictionary form with its attribute's flags (global pairs added first).
    static std::shared_ptr<RawRequest> SerializeRequest(RequestBase& request);
    static std::string SerializeObjectToJson(const Record& object);
    // Writes "ticket" (SHA-1 of salt + version + method + session + now, lower-case hex)
    // and "timestamp" (now, milliseconds) into the request.
    static void SignRequest(RawRequest& rawRequest);
    static void SignRequest(RawRequest& rawRequest, const ConnectorSecrets& secrets);
    // The same with a given time; SignRequest uses the current UTC time.
    static void SignRequestAt(RawRequest& rawRequest, std::int64_t nowMilliseconds);
    static void SignRequestAt(RawRequest& rawRequest, std::int64_t nowMilliseconds, const ConnectorSecrets& secrets);
    // Encrypted under `encryptionKey` with a fresh 16-byte vector.
    static SerializedRequest SerializeRequest(const RawRequest& rawRequest, ByteView encryptionKey);

    static std::string DeserializeResponseToString(ByteView encryptionKey, ByteView encryptionSalt,
                                                   ByteView responseBody);

    // The body decoded as T, with type transitions and, when switched on, the global
    // single-or-array list converter. Throws DeserializationException.
    template <class T>
    static std::shared_ptr<T> DeserializeResponse(const std::string& responseBody) {
        const ReadOptions options = ResponseReadOptions();
        // Read in place when the fast parser can; otherwise through a tree, which also gives
        // the exact error for a body that cannot be decoded.
        const RecordReading::Target target = RecordReading::TargetOf<T>();
        if (auto decoded = RecordReading::ReadTextInPlace(responseBody, target, options)) {
            return std::static_pointer_cast<T>(decoded);
        }
        return std::static_pointer_cast<T>(ReadBody(responseBody, target, options));
    }
    static std::shared_ptr<ServerError> DeserializeErrorResponse(const std::string& responseBody);

    // From now on a value declared as T is decoded as R.
    template <class T, class R>
    static void AddTypeTransition() {
        static_assert(std::is_base_of_v<T, R>, "the transition target must derive from the declared class");
        static_assert(std::is_same_v<typename R::SelfType, R>, "the transition target must declare VELMORA_RECORD");
        TypeTransitionConverter::Add(typeid(T), typeid(R),
                                     [] { return std::shared_ptr<Record>(std::make_shared<R>()); });
    }
    static bool HasTypeTransition(std::type_index type) { return TypeTransitionConverter::Has(type); }
    static std::type_index TypeTransition(std::type_index type) { return TypeTransitionConverter::Target(type); }

    static bool AutoSingleOrArrayConverter();
    static void SetAutoSingleOrArrayConverter(bool enabled);

    static ReadOptions ResponseReadOptions();
    // Parses an answer body; DeserializationException when it is not JSON.
    static JsonValue ParseBody(const std::string& responseBody);
    // ParseBody, then the tree decoded as the target class.
    static std::shared_ptr<Record> ReadBody(const std::string& responseBody, const RecordReading::Target& target,
                                            const ReadOptions& options);
};

}  // namespace VelmoraConnector
