/*
 * Keeps the macro-generated record definition of RequestResetPassword outside its header.
 */
#include "connector/request/catalogue/RequestResetPassword.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestResetPassword)

}  // namespace VelmoraConnector
