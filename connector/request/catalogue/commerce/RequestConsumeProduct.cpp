/*
 * Keeps the macro-generated record definition of RequestConsumeProduct outside its header.
 */
#include "connector/request/catalogue/commerce/RequestConsumeProduct.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestConsumeProduct)

}  // namespace VelmoraConnector
