/*
 * Expands the record definition macro for CommerceConsumeBundleResponse outside its header.
 */
#include "connector/records/commerce/CommerceConsumeBundleResponse.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(CommerceConsumeBundleResponse)

}  // namespace VelmoraConnector
