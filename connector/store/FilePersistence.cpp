#include "connector/store/FilePersistence.h"

#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "connector/crypto/ConnectorSecrets.h"
#include "connector/crypto/Encryption.h"
#include "connector/json/RecordDefinition.h"
#include "connector/json/internal/JsonNesting.h"
#include "connector/log/ConnectorLog.h"
#include "connector/store/internal/BackgroundWriter.h"
#include "connector/store/internal/PrivateFiles.h"

namespace VelmoraConnector {
namespace fs = std::filesystem;
namespace {
// "NAME-20270101T001944Z": when it was set aside, for the person who finds it.
std::string AsideName(const std::string& name) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return name + "-" + stamp;
}

// GetPath adds its own "/", so "saves/" is kept as "saves" and key "k" gives "saves/k".
std::string CutTrailingSlash(std::string path) {
    if (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}
}  // namespace

void FilePersistence::SetSharedSalt(ByteView salt) {
    ConnectorSecrets::SetDefaultFileStoreSalt(salt);
}

FilePersistence::FilePersistence(std::string basePath, ByteView sharedKey)
    : FilePersistence(std::move(basePath), sharedKey, *ConnectorSecrets::Default()) {}

FilePersistence::FilePersistence(std::string basePath, ByteView sharedKey, const ConnectorSecrets& secrets)
    : basePath_(CutTrailingSlash(std::move(basePath))),
      sharedKey_(sharedKey.begin(), sharedKey.end()),
      sharedSalt_(secrets.FileStoreSalt()) {
    std::error_code error;
    if (!fs::exists(basePath_, error)) PrivateFiles::CreateDirectories(basePath_);
}

FilePersistence::~FilePersistence() = default;

bool FilePersistence::IsSafeKey(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos &&
           !PrivateFiles::IsWorkingFile(name);
}

bool FilePersistence::Refused(const std::string& name, const char* operation) const {
    if (!IsSafeKey(name)) {
        ConnectorLog::Warn(std::string("FilePersistence: refused ") + operation + " of key \"" + name + "\": " +
                           (PrivateFiles::IsWorkingFile(name) ? "the store's working files have such names"
                                                              : "it would leave " + basePath_));
        return true;
    }
    if (keptInPlace_.count(name) != 0 && std::string_view(operation) != "Get") {
        ConnectorLog::Error(std::string("FilePersistence: refused ") + operation + " of key \"" + name +
                            "\": its unreadable file is kept");
        return true;
    }
    return false;
}

bool FilePersistence::Lookup(const std::string& name, const Decoder& decoder, std::shared_ptr<Record>& found) {
    if (Refused(name, "Get")) return false;
    if (MemoryPersistence::Lookup(name, decoder, found)) return true;
    const std::string path = GetPath(name);
    std::error_code error;
    const fs::file_type type = fs::symlink_status(path, error).type();
    if (type == fs::file_type::not_found || type == fs::file_type::directory || keptInPlace_.count(name) != 0) {
        return false;
    }
    try {
        const Bytes plain = Encryption::Decrypt(PrivateFiles::Read(path), sharedKey_, sharedSalt_);
        const JsonValue json = JsonNesting::Parse(
            std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()), "The stored file");
        found = decoder(json);
    } catch (const std::exception& failure) {
        SetAside(name, failure.what());
        return false;
    }
    memcache[name] = found;
    return true;
}

// Treating the file as absent would let the next write of the name replace it, and with it
// whatever a changed key or a damaged disk made unreadable.
void FilePersistence::SetAside(const std::string& name, const std::string& reason) {
    const std::string path = GetPath(name);
    UnreadableFile unreadable{name, reason, std::nullopt};
    try {
        unreadable.MovedTo = PrivateFiles::MoveAside(path, basePath_ + "/" + UnreadableFolder, AsideName(name));
        ConnectorLog::Error("FilePersistence: cannot read \"" + path + "\": " + reason + "; moved it to \"" +
                            *unreadable.MovedTo + "\"");
    } catch (const std::exception& failure) {
        keptInPlace_.insert(name);
        ConnectorLog::Error("FilePersistence: cannot read \"" + path + "\": " + reason +
                            "; it cannot be moved aside (" + failure.what() + "), so it is kept and \"" + name +
                            "\" is neither written nor removed");
    }
    unreadable_.push_back(std::move(unreadable));
}

void FilePersistence::WriteText(const std::string& name, const std::string& text) const {
    const Bytes encrypted =
        Encryption::Encrypt({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, sharedKey_, sharedSalt_);
    PrivateFiles::Replace(GetPath(name), encrypted);
}

bool FilePersistence::SaveToFile(const std::string& name, const std::shared_ptr<Record>& value) {
    try {
        WriteText(name, value ? value->ToJsonText() : std::string("null"));
        return true;
    } catch (const std::exception& failure) {
        ConnectorLog::Error("FilePersistence: cannot write \"" + GetPath(name) + "\": " + failure.what());
        return false;
    }
}

// A write still waiting on the store's thread would land after the caller's own change.
void FilePersistence::SettleWrites(const std::string& name) {
    if (writer_) writer_->Cancel(name);
}

bool FilePersistence::Put(const std::string& name, std::shared_ptr<Record> pootis) {
    if (Refused(name, "Put")) return false;
    SettleWrites(name);
    const bool written = SaveToFile(name, pootis);
    memcache[name] = std::move(pootis);
    return written;
}

void FilePersistence::PutWithException(const std::string& name, std::shared_ptr<Record> pootis) {
    Put(name, std::move(pootis));
}

std::uint64_t FilePersistence::PutInBackground(const std::string& name, std::shared_ptr<Record> value,
                                               std::function<std::string()> text) {
    if (Refused(name, "Put")) return 0;
    memcache[name] = std::move(value);
    if (!writer_) writer_ = std::make_unique<BackgroundWriter>();
    return writer_->Submit(name, [this, name, text = std::move(text)] { WriteText(name, text()); });
}

namespace {
std::optional<FilePersistence::WriteOutcome> Converted(const std::optional<BackgroundWriter::Outcome>& outcome) {
    if (!outcome) return std::nullopt;
    return FilePersistence::WriteOutcome{outcome->Ticket, outcome->Written, outcome->Error};
}
}  // namespace

std::optional<FilePersistence::WriteOutcome> FilePersistence::AwaitWrites(const std::string& name) {
    return writer_ ? Converted(writer_->Await(name)) : std::nullopt;
}

std::optional<FilePersistence::WriteOutcome> FilePersistence::FinishedWrite(const std::string& name) {
    return writer_ ? Converted(writer_->Finished(name)) : std::nullopt;
}

bool FilePersistence::Remove(const std::string& name) {
    if (Refused(name, "Remove")) return false;
    SettleWrites(name);
    std::error_code error;
    fs::remove(GetPath(name), error);
    return MemoryPersistence::Remove(name);
}

bool FilePersistence::Contains(const std::string& name) {
    // Uses IsSafeKey directly, so merely asking about a bad key logs no warning.
    if (!IsSafeKey(name)) return false;
    std::error_code error;
    return MemoryPersistence::Contains(name) || fs::exists(GetPath(name), error);
}

std::vector<std::string> FilePersistence::Keys() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(basePath_, error)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && !PrivateFiles::IsWorkingFile(name)) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace VelmoraConnector
