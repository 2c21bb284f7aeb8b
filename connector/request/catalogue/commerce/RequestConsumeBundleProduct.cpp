/*
 * Keeps the macro-generated record definition of RequestConsumeBundleProduct outside its header.
 */
#include "connector/request/catalogue/commerce/RequestConsumeBundleProduct.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestConsumeBundleProduct)

}  // namespace VelmoraConnector
