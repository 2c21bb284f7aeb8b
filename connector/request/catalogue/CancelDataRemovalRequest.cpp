/*
 * Expands the record definition macro for CancelDataRemovalRequest, declared in the matching
 * header.
 */
#include "connector/request/catalogue/CancelDataRemovalRequest.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(CancelDataRemovalRequest)

}  // namespace VelmoraConnector
