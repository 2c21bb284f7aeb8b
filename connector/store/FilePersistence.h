#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "connector/crypto/Bytes.h"
#include "connector/store/MemoryPersistence.h"

namespace VelmoraConnector {

class BackgroundWriter;
struct ConnectorSecrets;

// One file per key inside BasePath: AES-CBC/PKCS#7 of the object's JSON text under the
// shared key and the store's fixed 16-byte vector; no header. What is read or written
// stays in memory, so a name gives the same object for the rest of the process.
// Keys that would leave BasePath (a separator, "." or "..", empty) are refused with a
// warning.
// A file is replaced whole or not at all, so a failed write leaves the old one. A file that
// cannot be read is never overwritten: it is moved into BasePath/unreadable/ (or, when that
// fails, kept where it is and its name refused) and logged as an error.
class FilePersistence : public MemoryPersistence {
public:
    static constexpr const char* UnreadableFolder = "unreadable";

    struct UnreadableFile {
        std::string Name;
        std::string Reason;
        std::optional<std::string> MovedTo;  // none: it is still in place, and the name is refused
    };
    struct WriteOutcome {
        std::uint64_t Ticket = 0;  // of the last write that ran
        bool Written = false;
        std::string Error;
    };

    // The default secrets' store vector (std::invalid_argument unless 16 bytes), for stores
    // made without secrets of their own.
    static void SetSharedSalt(ByteView salt);

    // Cuts one trailing "/", creates the directory, copies the key and the secrets' store
    // vector (the default secrets' without `secrets`). Throws std::logic_error when that
    // vector is not set.
    FilePersistence(std::string basePath, ByteView sharedKey);
    FilePersistence(std::string basePath, ByteView sharedKey, const ConnectorSecrets& secrets);
    // Finishes the writes handed to the store's own thread.
    ~FilePersistence() override;
    FilePersistence(const FilePersistence&) = delete;
    FilePersistence& operator=(const FilePersistence&) = delete;

    const std::string& BasePath() const { return basePath_; }
    std::string GetPath(const std::string& name) const { return basePath_ + "/" + name; }

    // False when the file could not be written; the memory entry is set either way.
    bool Put(const std::string& name, std::shared_ptr<Record> pootis) override;
    void PutWithException(const std::string& name, std::shared_ptr<Record> pootis) override;
    bool Remove(const std::string& name) override;
    bool Contains(const std::string& name) override;
    // The file names in BasePath.
    std::vector<std::string> Keys() override;

    // Sets the memory entry now and writes the file on the store's own thread, from `text`:
    // the value's JSON text, made only from data the caller's thread no longer changes. A
    // write of the name that has not started yet is dropped for this one. Returns its ticket
    // (0 for a refused name).
    std::uint64_t PutInBackground(const std::string& name, std::shared_ptr<Record> value,
                                  std::function<std::string()> text);
    // Waits until no write of `name` waits or runs; the outcome of the last one.
    std::optional<WriteOutcome> AwaitWrites(const std::string& name);
    // The outcome of the last write of `name`, none while one waits or runs.
    std::optional<WriteOutcome> FinishedWrite(const std::string& name);

    // The files found unreadable since the store was made, oldest first.
    const std::vector<UnreadableFile>& UnreadableFiles() const { return unreadable_; }

    // Names that stay inside BasePath and are not the store's own working files.
    static bool IsSafeKey(const std::string& name);

protected:
    bool Lookup(const std::string& name, const Decoder& decoder, std::shared_ptr<Record>& found) override;

private:
    bool SaveToFile(const std::string& name, const std::shared_ptr<Record>& value);
    void WriteText(const std::string& name, const std::string& text) const;
    bool Refused(const std::string& name, const char* operation) const;
    void SetAside(const std::string& name, const std::string& reason);
    void SettleWrites(const std::string& name);

    std::string basePath_;
    Bytes sharedKey_;
    Bytes sharedSalt_;
    std::vector<UnreadableFile> unreadable_;
    std::set<std::string> keptInPlace_;  // unreadable files that could not be moved aside
    // Last: it ends (finishing its writes, which read the members above) before they do.
    std::unique_ptr<BackgroundWriter> writer_;
};

}  // namespace VelmoraConnector
