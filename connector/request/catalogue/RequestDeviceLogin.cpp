/*
 * Expands the record definition macro for RequestDeviceLogin, declared in the matching header.
 */
#include "connector/request/catalogue/RequestDeviceLogin.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestDeviceLogin)

}  // namespace VelmoraConnector
