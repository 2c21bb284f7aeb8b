/*
 * Defines what VELMORA_RECORD declares in Purchase2Response, once for the program.
 */
#include "connector/records/commerce/Purchase2Response.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(Purchase2Response)

}  // namespace VelmoraConnector
