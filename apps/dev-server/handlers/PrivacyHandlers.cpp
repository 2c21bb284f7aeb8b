/*
 * Connects the privacy calls to PrivacyLifecycle, which makes the status changes, and turns the
 * record each one returns into the answer. Accepting the terms is the exception: it is written to
 * the store directly, and the lifecycle is only asked for the present status.
 */
#include "apps/dev-server/handlers/PrivacyHandlers.h"

#include "apps/dev-server/handlers/AnswerRecords.h"
#include "apps/dev-server/handlers/EmailCheck.h"
#include "apps/dev-server/handlers/JsonFields.h"
#include "apps/dev-server/protocol/ServerFailure.h"

namespace DevServer {

void PrivacyHandlers::Register(Router& router) {
    router.Add("privacy/acceptTermsOfService", true, [this](const RequestContext& r) {
        store_.SetAcceptedTerms(r.UserId, true);
        return Answer(r.UserId, lifecycle_.Status(r.UserId));
    });
    router.Add("privacy/getPrivacyRequestStatus", true,
               [this](const RequestContext& r) { return Answer(r.UserId, lifecycle_.Status(r.UserId)); });
    router.Add("privacy/requestDataDump", true, [this](const RequestContext& r) {
        std::string email = JsonFields::String(r.Body, "email");
        // An address in the request wins over the one in the account. A user who is not found ends
        // in the same failure as one without an address.
        if (email.empty()) {
            if (auto user = store_.FindUser(r.UserId)) email = user->Email;
        }
        if (email.empty()) throw ServerFailure("user_has_no_email", "give an e-mail address for the data export");
        // Checks whichever address was chosen, the stored one included, before the export is
        // requested.
        EmailCheck::Require(email);
        return Answer(r.UserId, lifecycle_.RequestDump(r.UserId, email));
    });
    router.Add("privacy/requestDataRemoval", true,
               [this](const RequestContext& r) { return Answer(r.UserId, lifecycle_.RequestRemoval(r.UserId)); });
    router.Add("privacy/cancelDataRemoval", true,
               [this](const RequestContext& r) { return Answer(r.UserId, lifecycle_.CancelRemoval(r.UserId)); });
}

// The dump password is asked of the lifecycle for this very record, so status and password in one
// answer belong together.
nlohmann::json PrivacyHandlers::Answer(std::int64_t userId, const PrivacyRecord& record) const {
    return AnswerRecords::Privacy(userId, record, lifecycle_.DumpPassword(userId, record));
}

}  // namespace DevServer
