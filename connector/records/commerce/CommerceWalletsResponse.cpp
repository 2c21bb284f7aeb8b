/*
 * Expands the record definition macro for CommerceWalletsResponse outside its header.
 */
#include "connector/records/commerce/CommerceWalletsResponse.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(CommerceWalletsResponse)

}  // namespace VelmoraConnector
