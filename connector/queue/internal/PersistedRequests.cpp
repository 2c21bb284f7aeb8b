/*
 * Expands the record definition macro for the stored request list.
 */
#include "connector/queue/internal/PersistedRequests.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(PersistedRequests)

}  // namespace VelmoraConnector
