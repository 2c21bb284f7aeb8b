/*
 * Keeps the macro-generated record definition of RequestUserImageUpload outside its header.
 */
#include "connector/request/catalogue/RequestUserImageUpload.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestUserImageUpload)

}  // namespace VelmoraConnector
