#include "connector/request/catalogue/InstallCountRequest.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

// Expands the record definition macro for InstallCountRequest, declared in the matching header.
VELMORA_RECORD_DEFINE(InstallCountRequest)

}  // namespace VelmoraConnector
