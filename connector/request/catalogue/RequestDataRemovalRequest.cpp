/*
 * Expands the record definition macro for RequestDataRemovalRequest, declared in the matching
 * header.
 */
#include "connector/request/catalogue/RequestDataRemovalRequest.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestDataRemovalRequest)

}  // namespace VelmoraConnector
