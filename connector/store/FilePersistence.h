#pragma once

#include <memory>
#include <string>
#include <vector>

#include "connector/crypto/Bytes.h"
#include "connector/store/MemoryPersistence.h"

namespace VelmoraConnector {

struct ConnectorSecrets;

// One file per key inside BasePath: AES-CBC/PKCS#7 of the object's JSON text under the
// shared key and the store's fixed 16-byte vector; no header. What is read or written
// stays in memory, so a name gives the same object for the rest of the process.
// Keys that would leave BasePath (a separator, "." or "..", empty) are refused with a
// warning.
class FilePersistence : public MemoryPersistence {
public:
    // The default secrets' store vector (std::invalid_argument unless 16 bytes), for stores
    // made without secrets of their own.
    static void SetSharedSalt(ByteView salt);

    // Cuts one trailing "/", creates the directory, copies the key and the secrets' store
    // vector (the default secrets' without `secrets`). Throws std::logic_error when that
    // vector is not set.
    FilePersistence(std::string basePath, ByteView sharedKey);
    FilePersistence(std::string basePath, ByteView sharedKey, const ConnectorSecrets& secrets);

    const std::string& BasePath() const { return basePath_; }
    std::string GetPath(const std::string& name) const { return basePath_ + "/" + name; }

    bool Put(const std::string& name, std::shared_ptr<Record> pootis) override;
    void PutWithException(const std::string& name, std::shared_ptr<Record> pootis) override;
    bool Remove(const std::string& name) override;
    bool Contains(const std::string& name) override;
    // The file names in BasePath.
    std::vector<std::string> Keys() override;

    static bool IsSafeKey(const std::string& name);

protected:
    bool Lookup(const std::string& name, const Decoder& decoder, std::shared_ptr<Record>& found) override;

private:
    void SaveToFile(const std::string& name, const std::shared_ptr<Record>& value);
    bool Refused(const std::string& name, const char* operation) const;

    std::string basePath_;
    Bytes sharedKey_;
    Bytes sharedSalt_;
};

}  // namespace VelmoraConnector
