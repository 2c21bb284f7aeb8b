/*
 * Expands the record definition macro for CommerceAward in a single source file.
 */
#include "connector/records/commerce/CommerceAward.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(CommerceAward)

}  // namespace VelmoraConnector
