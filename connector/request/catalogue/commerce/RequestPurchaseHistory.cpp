/*
 * Keeps the macro-generated record definition of RequestPurchaseHistory outside its header.
 */
#include "connector/request/catalogue/commerce/RequestPurchaseHistory.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestPurchaseHistory)

}  // namespace VelmoraConnector
