/*
 * Keeps the macro-generated record definition of RequestGetBalance outside its header.
 */
#include "connector/request/catalogue/commerce/RequestGetBalance.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestGetBalance)

}  // namespace VelmoraConnector
