/*
 * Defines what VELMORA_RECORD declares in GetMultipleBalancesResponse, once for the program.
 */
#include "connector/records/commerce/GetMultipleBalancesResponse.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(GetMultipleBalancesResponse)

}  // namespace VelmoraConnector
