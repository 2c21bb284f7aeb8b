// The stored-file reader: any plain text, encrypted as the store encrypts, read back as the
// stored request list and used as the queue and connector-cli use it (listed, masked, written).
// The queue writes the list joined from each request's own text: that must be exactly the
// record writer's text of the whole list.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "connector/crypto/Encryption.h"
#include "connector/json/JsonValue.h"
#include "connector/log/ConnectorLog.h"
#include "connector/log/CredentialMask.h"
#include "connector/queue/internal/PersistedRequestStore.h"
#include "connector/queue/internal/PersistedRequests.h"
#include "connector/request/internal/RawRequest.h"
#include "connector/store/FilePersistence.h"

namespace {
using namespace VelmoraConnector;
namespace fs = std::filesystem;

// Fixed values for this target only.
const Bytes& Key() {
    static const Bytes key = Encryption::StringToByteArray("8f3a61c2d04e9b7a15c6e2f0a9d3b84c");
    return key;
}
const Bytes& Salt() {
    static const Bytes salt = Encryption::StringToByteArray("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    return salt;
}

// Lines are made (every level is asked for) and dropped.
class DroppedLines : public LogSink {
public:
    bool Writes(LogLevel) const override { return true; }
    void Write(LogLevel, std::string_view) override {}
};

const fs::path& Folder() {
    static const fs::path folder = [] {
        ConnectorLog::SetSink(std::make_shared<DroppedLines>());
        FilePersistence::SetSharedSalt(Salt());
        fs::path made = fs::temp_directory_path() / ("file-persistence-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(made);
        return made;
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = Folder();
    const Bytes encrypted = Encryption::Encrypt({data, size}, Key(), Salt());
    {
        std::ofstream file(folder / "persisted_requests", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(encrypted.data()), static_cast<std::streamsize>(encrypted.size()));
    }
    FilePersistence store(folder.string(), Key());
    auto stored = store.Get<PersistedRequests>("persisted_requests", nullptr);
    std::error_code ignored;
    fs::remove_all(folder / FilePersistence::UnreadableFolder, ignored);  // where unreadable inputs go
    if (stored && stored->Requests) {
        std::vector<std::string> texts;
        for (const auto& raw : *stored->Requests) {
            texts.push_back(raw ? raw->ToJsonText() : "null");
            if (!raw) continue;
            JsonValue listed = raw->requestData;
            CredentialMask::MaskJson(listed);
            (void)CredentialMask::MaskedJsonText(raw->requestData);
            (void)raw->Json();
        }
        std::vector<const std::string*> joined;
        for (const auto& text : texts) joined.push_back(&text);
        if (PersistedRequestStore::JoinedText(joined) != stored->ToJsonText()) __builtin_trap();
        store.Put("persisted_requests", stored);
    }
    return 0;
}
