/*
 * Refuses a request whose version is in a fixed set, matched as exact text: listing "1.2" does not
 * cover "1.2.1".
 */
#include "apps/dev-server/protocol/UpgradePolicy.h"

#include "apps/dev-server/handlers/JsonFields.h"
#include "apps/dev-server/protocol/ServerFailure.h"

namespace DevServer {

void UpgradePolicy::Check(const nlohmann::json& request) const {
    const std::string version = JsonFields::String(request, "version");
    if (versions_.count(version) > 0) {
        throw ServerFailure("force upgrade", "version " + version + " is no longer served; install a newer one");
    }
}

}  // namespace DevServer
