/*
 * Checks how error bodies from the server become error objects and how callers tell those errors
 * apart. DeserializeErrorResponse fills the server's message and description and builds one
 * readable text from them; Utils::IsServerError then compares the server message with a known
 * constant.
 */
#include <gtest/gtest.h>

#include "connector/Utils.h"
#include "connector/Velmora.h"
#include "connector/response/ConnectorError.h"
#include "connector/response/ServerError.h"

namespace {
using namespace VelmoraConnector;

TEST(ServerErrors, MessageQuotesTheServerTexts) {
    auto error = Velmora::DeserializeErrorResponse(R"({"message": "wrong password", "description": "try again"})");
    EXPECT_EQ(error->ServerMessage, "wrong password");
    EXPECT_EQ(error->ServerDescription, "try again");
    EXPECT_EQ(error->Message, "Server returned an error \"wrong password\" with description \"try again\"");
}

TEST(ServerErrors, BodyWithoutTheKeysGivesNullTexts) {
    // Missing keys are no failure: both texts stay nullopt and are printed as empty quotes. A body
    // that is not JSON throws instead.
    auto error = Velmora::DeserializeErrorResponse(R"({"unexpected": true})");
    EXPECT_EQ(error->ServerMessage, std::nullopt);
    EXPECT_EQ(error->ServerDescription, std::nullopt);
    EXPECT_EQ(error->Message, "Server returned an error \"\" with description \"\"");
    EXPECT_THROW(Velmora::DeserializeErrorResponse("<html>"), DeserializationException);
}

TEST(ServerErrors, IsServerErrorComparesOnlyServerMessagesOfServerErrors) {
    std::shared_ptr<Error> upgrade = Velmora::DeserializeErrorResponse(R"({"message": "force upgrade"})");
    std::shared_ptr<Error> other = Velmora::DeserializeErrorResponse(R"({"message": "force upgrade!"})");
    // This error and the plain one below carry the very text being looked for, but they are not
    // server errors, so they must not match.
    std::shared_ptr<Error> connector =
        std::make_shared<ConnectorError>("force upgrade", ConnectorErrorReason::InvalidHTTPStatusCode);
    std::shared_ptr<Error> plain = std::make_shared<Error>("force upgrade");
    EXPECT_TRUE(Utils::IsServerError(upgrade, ServerError::FORCE_UPGRADE));
    // The comparison is exact: a different case or one extra character is enough to fail, and a
    // null error gives false.
    EXPECT_FALSE(Utils::IsServerError(upgrade, "Force upgrade"));
    EXPECT_FALSE(Utils::IsServerError(other, ServerError::FORCE_UPGRADE));
    EXPECT_FALSE(Utils::IsServerError(connector, ServerError::FORCE_UPGRADE));
    EXPECT_FALSE(Utils::IsServerError(plain, ServerError::FORCE_UPGRADE));
    EXPECT_FALSE(Utils::IsServerError(std::shared_ptr<Error>(), ServerError::FORCE_UPGRADE));
}

TEST(ConnectorErrors, ReasonsKeepTheirNumbersAndNames) {
    // Fixes the first value and a later one, so a reason inserted between them fails here.
    EXPECT_EQ(static_cast<int>(ConnectorErrorReason::ConnectionLost), 0);
    EXPECT_EQ(static_cast<int>(ConnectorErrorReason::InvalidHTTPStatusCode), 4);
    EXPECT_EQ(ToString(ConnectorErrorReason::ConnectionLost), "ConnectionLost");
    EXPECT_EQ(ToString(ConnectorErrorReason::InvalidHTTPStatusCode), "InvalidHTTPStatusCode");
}

}  // namespace
