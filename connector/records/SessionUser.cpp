/*
 * Expands the record definition macro for SessionUser in a single source file.
 */
#include "connector/records/SessionUser.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(SessionUser)

}  // namespace VelmoraConnector
