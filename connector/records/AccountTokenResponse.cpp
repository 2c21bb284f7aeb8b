/*
 * Expands the record definition macro for the account token answer.
 */
#include "connector/records/AccountTokenResponse.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(AccountTokenResponse)

}  // namespace VelmoraConnector
