#include "connector/store/FilePersistence.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "connector/crypto/ConnectorSecrets.h"
#include "connector/crypto/Encryption.h"
#include "connector/json/RecordDefinition.h"
#include "connector/json/internal/JsonNesting.h"
#include "connector/log/ConnectorLog.h"

namespace VelmoraConnector {
namespace fs = std::filesystem;
namespace {
// Stored requests can hold passwords: files are the owner's alone (0600), even one an
// older version left readable, and a link planted in their place is not followed.
void WritePrivateFile(const std::string& path, const Bytes& data) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw std::runtime_error(std::string("cannot open the file for writing: ") + std::strerror(errno));
    bool ok = ::fchmod(fd, 0600) == 0;
    std::size_t written = 0;
    while (ok && written < data.size()) {
        const ssize_t step = ::write(fd, data.data() + written, data.size() - written);
        if (step < 0 && errno == EINTR) continue;
        ok = step > 0;
        if (ok) written += static_cast<std::size_t>(step);
    }
    const int error = errno;
    if (::close(fd) != 0) ok = false;
    if (!ok) throw std::runtime_error(std::string("the write failed: ") + std::strerror(error));
}

// Creates every missing folder of `path` as the owner's alone (0700).
void CreatePrivateDirectories(const fs::path& path) {
    fs::path built;
    for (const auto& part : path) {
        built /= part;
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
            throw std::runtime_error("cannot create the folder " + built.string() + ": " + std::strerror(errno));
        }
    }
}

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
    if (!fs::exists(basePath_, error)) CreatePrivateDirectories(basePath_);
}

bool FilePersistence::IsSafeKey(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

bool FilePersistence::Refused(const std::string& name, const char* operation) const {
    if (IsSafeKey(name)) return false;
    ConnectorLog::Warn(std::string("FilePersistence: refused ") + operation + " of key \"" + name +
                       "\": it would leave " + basePath_);
    return true;
}

bool FilePersistence::Lookup(const std::string& name, const Decoder& decoder, std::shared_ptr<Record>& found) {
    if (Refused(name, "Get")) return false;
    if (MemoryPersistence::Lookup(name, decoder, found)) return true;
    const std::string path = GetPath(name);
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) throw std::runtime_error("cannot open the file");
        Bytes encrypted = Encryption::ReadFully(file);
        Bytes plain = Encryption::Decrypt(encrypted, sharedKey_, sharedSalt_);
        const JsonValue json = JsonNesting::Parse(
            std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()), "The stored file");
        found = decoder(json);
    } catch (const std::exception& failure) {
        ConnectorLog::Warn("FilePersistence: cannot read \"" + path + "\": " + failure.what());
        return false;
    }
    memcache[name] = found;
    return true;
}

void FilePersistence::SaveToFile(const std::string& name, const std::shared_ptr<Record>& value) {
    const std::string path = GetPath(name);
    try {
        const std::string text = value ? value->ToJsonText() : std::string("null");
        Bytes encrypted = Encryption::Encrypt({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                                              sharedKey_, sharedSalt_);
        WritePrivateFile(path, encrypted);
    } catch (const std::exception& failure) {
        ConnectorLog::Warn("FilePersistence: cannot write \"" + path + "\": " + failure.what());
    }
}

bool FilePersistence::Put(const std::string& name, std::shared_ptr<Record> pootis) {
    if (Refused(name, "Put")) return false;
    SaveToFile(name, pootis);
    memcache[name] = std::move(pootis);
    return true;
}

void FilePersistence::PutWithException(const std::string& name, std::shared_ptr<Record> pootis) {
    Put(name, std::move(pootis));
}

bool FilePersistence::Remove(const std::string& name) {
    if (Refused(name, "Remove")) return false;
    std::error_code error;
    fs::remove(GetPath(name), error);
    return MemoryPersistence::Remove(name);
}

bool FilePersistence::Contains(const std::string& name) {
    if (!IsSafeKey(name)) return false;
    std::error_code error;
    return MemoryPersistence::Contains(name) || fs::exists(GetPath(name), error);
}

std::vector<std::string> FilePersistence::Keys() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(basePath_, error)) {
        if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
    }
    return names;
}

}  // namespace VelmoraConnector
