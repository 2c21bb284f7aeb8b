/*
 * Keeps the macro-generated record definition of RequestPurchase2 outside its header.
 */
#include "connector/request/catalogue/commerce/RequestPurchase2.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestPurchase2)

}  // namespace VelmoraConnector
