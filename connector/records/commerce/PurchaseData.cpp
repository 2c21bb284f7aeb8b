/*
 * Defines what VELMORA_RECORD declares in PurchaseData, once for the program.
 */
#include "connector/records/commerce/PurchaseData.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(PurchaseData)

}  // namespace VelmoraConnector
