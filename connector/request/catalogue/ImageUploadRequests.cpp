/*
 * Expands the record definition macro for the image requests, which are nested classes and so
 * named through ImageUploadRequests.
 */
#include "connector/request/catalogue/ImageUploadRequests.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(ImageUploadRequests::BeginUpload)
VELMORA_RECORD_DEFINE(ImageUploadRequests::CompleteUpload)
VELMORA_RECORD_DEFINE(ImageUploadRequests::ListUploadedImages)

}  // namespace VelmoraConnector
