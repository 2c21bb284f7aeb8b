#pragma once
#include <nlohmann/json.hpp>

#include "centre/privacy/PrivacyResponseModel.h"

namespace CentreDemo {

// A privacy model as the demo prints it: success, errorMessage, dataDump (state, email,
// password) and dataRemoval (state); the password masked unless showCredentials.
nlohmann::ordered_json ModelJson(const VokCenterTool::PrivacyResponseModel& model, bool showCredentials);

}  // namespace CentreDemo
