/*
 * Keeps the macro-generated record definition of RequestExchangeRate outside its header.
 */
#include "connector/request/catalogue/commerce/RequestExchangeRate.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestExchangeRate)

}  // namespace VelmoraConnector
