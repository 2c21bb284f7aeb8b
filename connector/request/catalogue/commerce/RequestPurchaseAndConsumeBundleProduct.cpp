/*
 * Keeps the macro-generated record definition of RequestPurchaseAndConsumeBundleProduct outside
 * its header.
 */
#include "connector/request/catalogue/commerce/RequestPurchaseAndConsumeBundleProduct.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestPurchaseAndConsumeBundleProduct)

}  // namespace VelmoraConnector
