/*
 * Keeps the macro-generated record definition of RequestSettings outside its header.
 */
#include "connector/request/catalogue/RequestSettings.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestSettings)

}  // namespace VelmoraConnector
