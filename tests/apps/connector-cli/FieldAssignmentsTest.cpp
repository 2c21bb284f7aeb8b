#include <stdexcept>

#include <gtest/gtest.h>

#include "apps/connector-cli/FieldAssignments.h"

namespace {
using ConnectorCli::FieldAssignments;
using nlohmann::json;

// Keys are the JSON keys as they travel, dotted for nested records; lists and records are JSON.
TEST(FieldAssignments, KeysAreWireKeysDottedForNestedRecords) {
    const json fields = FieldAssignments::Parse(
        {"chatThreadId=77", "product.walletAmount.amount=5", "product.name=gems",
         R"(commerceRequests=[{"productName":"a"},{"productName":"b"}])", "receipt=text with = sign"});
    EXPECT_EQ(fields["chatThreadId"], 77);
    EXPECT_EQ(fields["product"]["walletAmount"]["amount"], 5);
    EXPECT_EQ(fields["product"]["name"], "gems");
    EXPECT_EQ(fields["commerceRequests"].size(), 2u);
    EXPECT_EQ(fields["receipt"], "text with = sign");
    EXPECT_THROW(FieldAssignments::Parse({"product=1", "product.name=x"}), std::invalid_argument);
    EXPECT_THROW(FieldAssignments::Parse({"list=[1,"}), std::invalid_argument);
    EXPECT_THROW(FieldAssignments::Parse({"=1"}), std::invalid_argument);
}

// A number typed for a text field is that text; for a number field it stays a number, and a
// value that fits neither way is left for the request to refuse.
TEST(FieldAssignments, BareNumbersForTextFieldsBecomeText) {
    const json details = FieldAssignments::FitToRequest("RequestCommerceDetails", json{{"currency", 1}});
    EXPECT_EQ(details["currency"], "1");
    const json consume =
        FieldAssignments::FitToRequest("RequestConsumeProduct", json{{"currency", 1}, {"productName", 7}});
    EXPECT_EQ(consume["currency"], 1);
    EXPECT_EQ(consume["productName"], "7");
    const json nested = FieldAssignments::FitToRequest(
        "RequestPurchase", json{{"product", {{"name", 5}, {"productId", 9}}}, {"receipt", true}});
    EXPECT_EQ(nested["product"]["name"], "5");
    EXPECT_EQ(nested["product"]["productId"], 9);
    EXPECT_EQ(nested["receipt"], "true");
    const json refused = FieldAssignments::FitToRequest("RequestGetChatThread", json{{"chatThreadId", true}});
    EXPECT_EQ(refused["chatThreadId"], true);
}

}  // namespace
