/*
 * Defines what VELMORA_RECORD declares in ApplicationActivityStatus, once for the program.
 */
#include "connector/request/ApplicationActivityStatus.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(ApplicationActivityStatus)

}  // namespace VelmoraConnector
