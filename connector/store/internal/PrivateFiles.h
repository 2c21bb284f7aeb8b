#pragma once

#include <string>

#include "connector/crypto/Bytes.h"

namespace VelmoraConnector {

// The store's file operations. Stored requests can hold passwords: files are the owner's
// alone (0600) and folders too (0700), and a link planted in a file's place is not followed.
// Every failure throws std::runtime_error with the system's reason.
class PrivateFiles {
public:
    // Replaces the file at `path` whole or not at all: the data goes to a new file in the same
    // folder (named "." + the file's name + a random tail), is flushed to disk and renamed over
    // the old one, and the folder is flushed. On a failure the old file is left as it was.
    static void Replace(const std::string& path, const Bytes& data);
    // The whole file; a link is refused.
    static Bytes Read(const std::string& path);
    // Moves the file at `path` into `folder` (made when missing) under `name`, or `name` with
    // "-2", "-3", ... when that is taken: nothing there is ever overwritten. Returns the new path.
    static std::string MoveAside(const std::string& path, const std::string& folder, const std::string& name);
    // Creates every missing folder of `path`.
    static void CreateDirectories(const std::string& path);
    // Whether `name` is one of Replace's files under way (or left by a process that died).
    static bool IsWorkingFile(const std::string& name);
};

}  // namespace VelmoraConnector
