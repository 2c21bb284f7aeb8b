/*
 * Keeps the macro-generated record definition of RequestUserImageUploadComplete outside its
 * header.
 */
#include "connector/request/catalogue/RequestUserImageUploadComplete.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestUserImageUploadComplete)

}  // namespace VelmoraConnector
