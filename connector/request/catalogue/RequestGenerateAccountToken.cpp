/*
 * Expands the record definition macro for RequestGenerateAccountToken, declared in the matching
 * header.
 */
#include "connector/request/catalogue/RequestGenerateAccountToken.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestGenerateAccountToken)

}  // namespace VelmoraConnector
