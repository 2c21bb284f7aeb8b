/*
 * Expands the record definition macro for the common privacy answer.
 */
#include "connector/records/PrivacyResponse.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(PrivacyResponse)

}  // namespace VelmoraConnector
