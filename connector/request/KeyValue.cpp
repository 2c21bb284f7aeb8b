/*
 * Defines what VELMORA_RECORD declares in KeyValue, once for the program.
 */
#include "connector/request/KeyValue.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(KeyValue)

}  // namespace VelmoraConnector
