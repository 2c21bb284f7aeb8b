/*
 * Sorts a failed request by rethrowing its stored exception and catching it by type, then picks
 * the player's message.
 */
#include "centre/helpcentre/HelpCenterFailure.h"

#include "centre/helpcentre/client/HelpCenterError.h"
#include "centre/localisation/Localisation.h"
#include "platform/net/HttpGet.h"

namespace VokCenterTool {

bool HelpCenterFailure::IsMissingContent(std::exception_ptr error) {
    try {
        // A null pointer must not be rethrown; it counts as neither kind of failure.
        if (error) std::rethrow_exception(error);
    } catch (const HelpCenterError& e) {
        return e.Status() == 404;
    } catch (...) {}
    return false;
}

bool HelpCenterFailure::IsNetworkFailure(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const Net::TransferError&) {
        return true;
    } catch (...) {}
    return false;
}

std::string HelpCenterFailure::Text(std::exception_ptr error) {
    // Null therefore gives the "help_unavailable" text.
    return Localisation::GetString(IsNetworkFailure(error) ? "loading_error" : "help_unavailable");
}

}  // namespace VokCenterTool
