/*
 * Renders the request as one line with binary fields in hex; an unset URI becomes empty text, and
 * the key and plain Body are left out.
 */
#include "connector/crypto/SerializedRequest.h"

#include "connector/crypto/Encryption.h"

namespace VelmoraConnector {

std::string SerializedRequest::ToString() const {
    return "command->" + URI.value_or("") + ", salt->" + Encryption::ByteArrayToHexString(EncryptionSalt) + ", body->" +
           Encryption::ByteArrayToHexString(EncryptedBody);
}

}  // namespace VelmoraConnector
