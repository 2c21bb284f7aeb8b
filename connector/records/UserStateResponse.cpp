/*
 * Expands the record definition macro for UserStateResponse; its template method stays in the
 * header.
 */
#include "connector/records/UserStateResponse.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(UserStateResponse)

}  // namespace VelmoraConnector
