/*
 * Expands the record definition macro for UserList in a single source file.
 */
#include "connector/records/UserList.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(UserList)

}  // namespace VelmoraConnector
