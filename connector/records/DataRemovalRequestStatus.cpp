/*
 * Expands the record definition macro for the removal status record.
 */
#include "connector/records/DataRemovalRequestStatus.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(DataRemovalRequestStatus)

}  // namespace VelmoraConnector
