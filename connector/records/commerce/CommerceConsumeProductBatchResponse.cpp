/*
 * Expands the record definition macro for CommerceConsumeProductBatchResponse in a single source
 * file.
 */
#include "connector/records/commerce/CommerceConsumeProductBatchResponse.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(CommerceConsumeProductBatchResponse)

}  // namespace VelmoraConnector
