/*
 * Expands the record definition macro for CachedResponse, whose base is Response.
 */
#include "connector/store/CachedResponse.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(CachedResponse)

}  // namespace VelmoraConnector
