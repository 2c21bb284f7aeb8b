#include "connector/ConnectorConfig.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "connector/Velmora.h"
#include "connector/crypto/Encryption.h"
#include "connector/json/RecordDefinition.h"
#include "connector/transport/HttpExecutorFactory.h"

namespace VelmoraConnector {
namespace {
[[noreturn]] void Fail(const std::string& message) {
    throw ConnectorConfigError(message);
}

// Empty text passes this test; HexMember excludes it through RequiredText and the length check.
// Taking unsigned char keeps std::isxdigit defined for bytes above 127.
bool IsHex(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Returns nullptr only for an absent member. An explicit JSON null gives a real pointer, so
// callers that treat both alike also test is_null(). The pointer refers into json and must not
// outlive it.
const JsonValue* Member(const JsonValue& json, const char* name) {
    auto found = json.find(name);
    return found == json.end() ? nullptr : &*found;
}

// A JSON null counts as a wrong type here, not as missing.
std::string RequiredText(const JsonValue& json, const char* name) {
    const JsonValue* value = Member(json, name);
    if (value == nullptr) Fail(std::string("member \"") + name + "\" is missing");
    if (!value->is_string()) Fail(std::string("member \"") + name + "\" must be a string");
    std::string text = value->get<std::string>();
    if (text.empty()) Fail(std::string("member \"") + name + "\" must not be empty");
    return text;
}

// Absent and null both mean unset, but an empty string is kept as a value, unlike in RequiredText.
std::optional<std::string> OptionalText(const JsonValue& json, const char* name) {
    const JsonValue* value = Member(json, name);
    if (value == nullptr || value->is_null()) return std::nullopt;
    if (!value->is_string()) Fail(std::string("member \"") + name + "\" must be a string or null");
    return value->get<std::string>();
}

// Lengths count digits, two to a byte, so 32, 48 or 64 digits stand for 16, 24 or 32 bytes.
std::string HexMember(const JsonValue& json, const char* name, std::initializer_list<std::size_t> lengths,
                      const char* lengthText) {
    std::string hex = RequiredText(json, name);
    const bool lengthOk = std::find(lengths.begin(), lengths.end(), hex.size()) != lengths.end();
    if (!lengthOk || !IsHex(hex))
        Fail(std::string("member \"") + name + "\" must be " + lengthText + " hexadecimal digits");
    return hex;
}
}  // namespace

ConnectorConfig ConnectorConfig::FromJson(const JsonValue& json) {
    if (!json.is_object()) Fail("the configuration must be a JSON object");
    ConnectorConfig config;

    config.apiUrl = RequiredText(json, "apiUrl");
    if (config.apiUrl.rfind("https://", 0) != 0 && config.apiUrl.rfind("http://", 0) != 0) {
        Fail("member \"apiUrl\" must start with https:// or http://");
    }
    if (config.apiUrl.back() != '/') config.apiUrl += '/';

    const JsonValue* id = Member(json, "applicationId");
    const JsonValue* key = Member(json, "applicationKey");
    const bool hasId = id != nullptr && !id->is_null();
    const bool hasKey = key != nullptr && !key->is_null();
    // Equal flags mean both or neither were given. A null member counts as not given, so one of
    // the two may be present as null.
    if (hasId == hasKey) Fail("give exactly one of the members \"applicationId\" and \"applicationKey\"");
    if (hasId) {
        // Compared as 64-bit before narrowing, so 2147483648 is refused and does not wrap to a
        // negative id.
        if (!id->is_number_integer() || id->get<std::int64_t>() < INT32_MIN || id->get<std::int64_t>() > INT32_MAX) {
            Fail("member \"applicationId\" must be a 32-bit integer");
        }
        config.applicationId = id->get<std::int32_t>();
    } else {
        config.applicationKey = RequiredText(json, "applicationKey");
    }

    config.sharedKeyHex = HexMember(json, "sharedKeyHex", {32, 48, 64}, "32, 48 or 64");
    config.fileStoreSaltHex = HexMember(json, "fileStoreSaltHex", {32}, "32");
    config.encodePrefix = RequiredText(json, "encodePrefix");
    config.signingSalt = RequiredText(json, "signingSalt");
    config.sessionFallback = RequiredText(json, "sessionFallback");

    // Without this member the field keeps its initial value; an empty string does replace it.
    if (auto agent = OptionalText(json, "userAgent")) config.userAgent = *agent;
    config.caFile = OptionalText(json, "caFile");
    if (const JsonValue* user = Member(json, "userId"); user != nullptr && !user->is_null()) {
        if (!user->is_number_integer()) Fail("member \"userId\" must be an integer");
        config.userId = user->get<std::int64_t>();
    }
    config.session = OptionalText(json, "session");
    config.version = OptionalText(json, "version");
    config.platform = OptionalText(json, "platform");
    config.locale = OptionalText(json, "locale");
    config.deviceModel = OptionalText(json, "deviceModel");
    config.osVersion = OptionalText(json, "osVersion");
    if (const JsonValue* premium = Member(json, "premium"); premium != nullptr && !premium->is_null()) {
        if (!premium->is_boolean()) Fail("member \"premium\" must be true or false");
        config.premium = premium->get<bool>();
    }
    return config;
}

ConnectorConfig ConnectorConfig::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) Fail("cannot read the configuration file \"" + path + "\"");
    std::stringstream text;
    text << file.rdbuf();
    JsonValue json = JsonValue::parse(text.str(), nullptr, false);
    if (json.is_discarded()) Fail("the configuration file \"" + path + "\" is not valid JSON");
    ConnectorConfig config;
    // FromJson knows nothing of the file, so its error is caught and thrown again with the path in
    // front.
    try {
        config = FromJson(json);
    } catch (const ConnectorConfigError& failure) {
        Fail("configuration file \"" + path + "\": " + failure.what());
    }
    // A relative caFile is taken from the configuration file's folder, not the working directory:
    // "ca.pem" in "/etc/app/config.json" becomes "/etc/app/ca.pem". FromJson alone leaves the path
    // as written.
    if (config.caFile && std::filesystem::path(*config.caFile).is_relative()) {
        config.caFile = (std::filesystem::path(path).parent_path() / *config.caFile).string();
    }
    return config;
}

// Only the application member that is set gets written, which keeps the exactly-one rule of
// FromJson when the result is read again.
JsonValue ConnectorConfig::ToJson() const {
    JsonValue json = JsonValue::object();
    json["apiUrl"] = apiUrl;
    if (applicationId) json["applicationId"] = *applicationId;
    if (applicationKey) json["applicationKey"] = *applicationKey;
    json["sharedKeyHex"] = sharedKeyHex;
    json["fileStoreSaltHex"] = fileStoreSaltHex;
    json["encodePrefix"] = encodePrefix;
    json["signingSalt"] = signingSalt;
    json["sessionFallback"] = sessionFallback;
    json["userAgent"] = userAgent;
    // Unset texts are written as null, which OptionalText reads back as unset.
    auto optional = [&](const char* name, const std::optional<std::string>& value) {
        if (value) {
            json[name] = *value;
        } else {
            json[name] = nullptr;
        }
    };
    optional("caFile", caFile);
    json["userId"] = userId;
    optional("session", session);
    optional("version", version);
    optional("platform", platform);
    optional("locale", locale);
    optional("deviceModel", deviceModel);
    optional("osVersion", osVersion);
    json["premium"] = premium;
    return json;
}

// Decodes the hex text anew on each call; FromJson has already checked its digits and length.
Bytes ConnectorConfig::SharedKey() const {
    return Encryption::StringToByteArray(sharedKeyHex);
}

Bytes ConnectorConfig::FileStoreSalt() const {
    return Encryption::StringToByteArray(fileStoreSaltHex);
}

// Carries over the CA file alone; the other transport options keep their defaults.
HttpTransportOptions ConnectorConfig::TransportOptions() const {
    HttpTransportOptions options;
    options.caFile = caFile;
    return options;
}

ConnectorSecrets ConnectorConfig::Secrets() const {
    ConnectorSecrets secrets;
    secrets.signingSalt = signingSalt;
    secrets.sessionFallback = sessionFallback;
    secrets.encodePrefix = encodePrefix;
    secrets.fileStoreSalt = FileStoreSalt();
    return secrets;
}

void ConnectorConfig::ApplyGlobals() const {
    ConnectorSecrets::SetDefault(Secrets());
}

std::shared_ptr<FilePersistence> ConnectorConfig::CreateFilePersistence(const std::string& directory) const {
    return std::make_shared<FilePersistence>(directory, SharedKey(), Secrets());
}

std::shared_ptr<QueueExecutor> ConnectorConfig::CreateQueueExecutor(std::shared_ptr<IPersistence> persistence,
                                                                    std::shared_ptr<HttpExecutor> executor) const {
    if (!executor) executor = HttpExecutorFactory::Create(TransportOptions());
    std::shared_ptr<QueueExecutor> queue =
        applicationId ? std::make_shared<QueueExecutor>(apiUrl, *applicationId, std::move(persistence),
                                                        std::move(executor), SharedKey())
                      : std::make_shared<QueueExecutor>(apiUrl, *applicationKey, std::move(persistence),
                                                        std::move(executor), SharedKey());
    queue->SetSecrets(std::make_shared<const ConnectorSecrets>(Secrets()));
    queue->SetUserAgent(userAgent);
    queue->SetVersion(version);
    queue->SetPlatform(platform);
    queue->SetLocale(locale);
    queue->SetDeviceModel(deviceModel);
    queue->SetOSVersion(osVersion);
    queue->Premium = premium;
    queue->SetUserId(userId);
    queue->SetSession(session);
    queue->SetLoggedIn(!queue->IsLoggedOut());
    return queue;
}

}  // namespace VelmoraConnector
