/*
 * Defines what VELMORA_RECORD declares in PurchaseHistory, once for the program.
 */
#include "connector/records/commerce/PurchaseHistory.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(PurchaseHistory)

}  // namespace VelmoraConnector
