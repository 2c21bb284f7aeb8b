/*
 * Keeps the macro-generated record definition of RequestWriteUserState2 outside its header.
 */
#include "connector/request/catalogue/RequestWriteUserState2.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestWriteUserState2)

}  // namespace VelmoraConnector
