/*
 * Writes a wallet as one line of text. The last part comes from the virtual CacheIdentifier, so a
 * subclass that overrides it changes this text too.
 */
#include "connector/records/commerce/CommerceWallet.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(CommerceWallet)

std::string CommerceWallet::ToString() const {
    return "[CommerceWallet: userId=" + std::to_string(userId) + ", applicationId=" + std::to_string(applicationId) +
           ", currency=" + std::to_string(currency) + ", amount=" + std::to_string(amount) +
           ", autoRefillTimestamp=" + std::to_string(autoRefillTimestamp) + ", CacheIdentifier=" + CacheIdentifier() +
           "]";
}

}  // namespace VelmoraConnector
