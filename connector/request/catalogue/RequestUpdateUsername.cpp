/*
 * Keeps the macro-generated record definition of RequestUpdateUsername outside its header.
 */
#include "connector/request/catalogue/RequestUpdateUsername.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestUpdateUsername)

}  // namespace VelmoraConnector
