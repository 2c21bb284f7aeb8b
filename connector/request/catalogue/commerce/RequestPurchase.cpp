/*
 * Keeps the macro-generated record definition of RequestPurchase outside its header.
 */
#include "connector/request/catalogue/commerce/RequestPurchase.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestPurchase)

}  // namespace VelmoraConnector
