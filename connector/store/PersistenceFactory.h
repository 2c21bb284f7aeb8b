/*
 * Builds a shared FilePersistence; the constructor's rules apply, so the shared salt must be set
 * before Create is called.
 */
#pragma once

#include <memory>
#include <string>

#include "connector/crypto/Bytes.h"
#include "connector/store/FilePersistence.h"

namespace VelmoraConnector {

class PersistenceFactory {
public:
    static std::shared_ptr<FilePersistence> Create(const std::string& basePath, ByteView sharedKey) {
        return std::make_shared<FilePersistence>(basePath, sharedKey);
    }
};

}  // namespace VelmoraConnector
