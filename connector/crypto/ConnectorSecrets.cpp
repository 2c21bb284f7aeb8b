#include "connector/crypto/ConnectorSecrets.h"

#include <mutex>
#include <stdexcept>

#include "connector/crypto/Encryption.h"

namespace VelmoraConnector {
namespace {
struct DefaultSecrets {
    std::mutex lock;
    std::shared_ptr<const ConnectorSecrets> current = std::make_shared<const ConnectorSecrets>();
};
DefaultSecrets& Shared() {
    static DefaultSecrets secrets;
    return secrets;
}

// Copy, change, publish: a reader keeps the copy it took.
template <class F>
void ChangeDefault(F&& change) {
    DefaultSecrets& shared = Shared();
    std::lock_guard guard(shared.lock);
    auto next = std::make_shared<ConnectorSecrets>(*shared.current);
    change(*next);
    shared.current = std::move(next);
}

Bytes CheckedSalt(ByteView salt) {
    if (salt.size() != 16) throw std::invalid_argument("the file store salt must be 16 bytes");
    return Bytes(salt.begin(), salt.end());
}
}  // namespace

const std::string& ConnectorSecrets::SigningSalt() const {
    if (!signingSalt || !sessionFallback) {
        throw std::logic_error("Velmora: the signing salt and the session fallback word are not configured");
    }
    return *signingSalt;
}

const std::string& ConnectorSecrets::SessionFallback() const {
    SigningSalt();
    return *sessionFallback;
}

const Bytes& ConnectorSecrets::FileStoreSalt() const {
    if (!fileStoreSalt) throw std::logic_error("FilePersistence: the file store salt is not configured");
    if (fileStoreSalt->size() != 16) throw std::invalid_argument("the file store salt must be 16 bytes");
    return *fileStoreSalt;
}

std::string ConnectorSecrets::Encode(std::string_view s) const {
    if (!encodePrefix) throw std::logic_error("Encryption::Encode: the encode prefix is not configured");
    std::string text = *encodePrefix;
    text.append(s);
    std::string hash = Encryption::sha1(text);
    for (char& c : hash) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return hash;
}

std::shared_ptr<const ConnectorSecrets> ConnectorSecrets::Default() {
    DefaultSecrets& shared = Shared();
    std::lock_guard guard(shared.lock);
    return shared.current;
}

void ConnectorSecrets::SetDefaultSigningSalt(std::string salt) {
    ChangeDefault([&](ConnectorSecrets& secrets) { secrets.signingSalt = std::move(salt); });
}

void ConnectorSecrets::SetDefaultSessionFallback(std::string word) {
    ChangeDefault([&](ConnectorSecrets& secrets) { secrets.sessionFallback = std::move(word); });
}

void ConnectorSecrets::SetDefaultEncodePrefix(std::string prefix) {
    ChangeDefault([&](ConnectorSecrets& secrets) { secrets.encodePrefix = std::move(prefix); });
}

void ConnectorSecrets::SetDefaultFileStoreSalt(ByteView salt) {
    Bytes checked = CheckedSalt(salt);
    ChangeDefault([&](ConnectorSecrets& secrets) { secrets.fileStoreSalt = std::move(checked); });
}

void ConnectorSecrets::SetDefault(const ConnectorSecrets& secrets) {
    if (secrets.fileStoreSalt) CheckedSalt(*secrets.fileStoreSalt);
    ChangeDefault([&](ConnectorSecrets& current) { current = secrets; });
}

}  // namespace VelmoraConnector
