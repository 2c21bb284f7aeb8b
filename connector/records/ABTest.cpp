/*
 * Expands the record definition macro for the ABTest record.
 */
#include "connector/records/ABTest.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(ABTest)

}  // namespace VelmoraConnector
