/*
 * Builds the error's text from an answer's two optional fields and keeps both fields on the error.
 */
#include "connector/response/ServerError.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(ServerError::ServerErrorResponse)
namespace {
std::string MessageText(const ServerError::ServerErrorResponse& response) {
    // An absent part shows as empty quotes: message "wrong user" without a description gives:
    // Server returned an error "wrong user" with description "".
    return "Server returned an error \"" + response.message.value_or("") + "\" with description \"" +
           response.description.value_or("") + "\"";
}
}  // namespace

ServerError::ServerError(const ServerErrorResponse& response)
    : Error(MessageText(response)), ServerMessage(response.message), ServerDescription(response.description) {}

}  // namespace VelmoraConnector
