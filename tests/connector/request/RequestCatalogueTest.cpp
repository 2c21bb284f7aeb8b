#include <map>
#include <stdexcept>

#include <gtest/gtest.h>

#include "connector/Velmora.h"
#include "connector/json/JsonValue.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/request/RequestCatalogue.h"
#include "connector/store/MemoryPersistence.h"
#include "tests/connector/support/FakeHttpExecutor.h"
#include "tests/connector/support/TestSecrets.h"

namespace {
using namespace VelmoraConnector;

struct Expected {
    const char* uri;
    bool persisted;
    bool requiresLogin;
    std::vector<std::string> fields;
};

const std::map<std::string, Expected>& Catalogue() {
    static const std::map<std::string, Expected> expected = {
        {"RequestAutoRegister",
         {"user/autoRegister", false, false, {"user", "applicationSpecific", "userTransfer", "acceptedTerms"}}},
        {"RequestLogin", {"user/login", false, false, {"user", "advertisingId"}}},
        {"RequestUpdateUser", {"user/updateUser", true, true, {"user"}}},
        {"RequestUpdateOnlinePresence", {"user/updateOnlinePresence", false, true, {}}},
        {"RequestRegisterCustomEvent", {"game/common/registerCustomEvent", true, true, {"eventName"}}},
        {"RequestRegisterEvents", {"game/common/events", true, true, {"header", "events"}}},
        {"RequestSettings", {"game/common/settings", false, true, {"adConfigId", "user"}}},
        {"AcceptTermsRequest", {"privacy/acceptTermsOfService", false, true, {}}},
        {"CancelDataRemovalRequest", {"privacy/cancelDataRemoval", false, true, {}}},
        {"GetPrivacyRequestStatusRequest", {"privacy/getPrivacyRequestStatus", false, true, {}}},
        {"RequestDataDumpRequest", {"privacy/requestDataDump", false, true, {"email"}}},
        {"RequestDataRemovalRequest", {"privacy/requestDataRemoval", false, true, {}}},
    };
    return expected;
}

TEST(Catalogue, EveryClassIsListedWithItsAttributeAndOwnFields) {
    std::vector<std::string> names = RequestCatalogue::Names();
    EXPECT_EQ(names.size(), Catalogue().size());
    for (const auto& [name, expected] : Catalogue()) {
        ASSERT_TRUE(RequestCatalogue::Contains(name)) << name;
        auto request = RequestCatalogue::Create(name);
        EXPECT_EQ(request->RecordName(), name);
        const APIAttribute& attribute = request->GetAttribute();
        EXPECT_EQ(&attribute, &RequestCatalogue::Attribute(name));
        EXPECT_EQ(attribute.uri, expected.uri) << name;
        EXPECT_EQ(attribute.persisted, expected.persisted) << name;
        EXPECT_EQ(attribute.requiresLogin, expected.requiresLogin) << name;
        EXPECT_TRUE(attribute.description.has_value()) << name;
        EXPECT_EQ(RequestCatalogue::FieldKeys(name), expected.fields) << name;
        EXPECT_EQ(APIAttribute::GetAttributeFromRequestType(typeid(*request)), &attribute) << name;
    }
    EXPECT_FALSE(RequestCatalogue::Contains("RequestNothing"));
    EXPECT_THROW(RequestCatalogue::Create("RequestNothing"), std::invalid_argument);
}

TEST(Catalogue, SetsOwnFieldsByWireKeyAndRefusesOthers) {
    auto request = RequestCatalogue::Create("RequestAutoRegister");
    RequestCatalogue::SetFields(
        *request,
        JsonValue::parse(R"({"acceptedTerms": true, "user": {"username": "neo", "abTests": {"name": "t"}}})"));
    const JsonValue json = request->ToJson();
    EXPECT_EQ(json["acceptedTerms"], true);
    EXPECT_EQ(json["user"]["username"], "neo");
    EXPECT_EQ(json["user"]["abTests"][0]["name"], "t");

    try {
        RequestCatalogue::SetFields(*request, JsonValue{{"userId", 5}});
        FAIL();
    } catch (const std::invalid_argument& failure) {
        EXPECT_NE(std::string(failure.what()).find("RequestAutoRegister has no field \"userId\""), std::string::npos);
    }
    auto events = RequestCatalogue::Create("RequestRegisterEvents");
    EXPECT_THROW(RequestCatalogue::SetFields(*events, JsonValue{{"events", 5}}), DeserializationException);
    EXPECT_THROW(RequestCatalogue::SetFields(*events, JsonValue::array()), std::invalid_argument);
}

class CatalogueQueue : public testing::Test {
protected:
    void SetUp() override {
        ConnectorTests::ApplyTestSecrets();
        fake = std::make_shared<ConnectorTests::FakeHttpExecutor>(ConnectorTests::SharedKey());
        queue = std::make_unique<QueueExecutor>("https://api.test/", 7, std::make_shared<MemoryPersistence>(), fake,
                                                ConnectorTests::SharedKey());
        queue->SetReachability([] { return true; });
        queue->SetUserId(3);
        queue->SetSession("s");
    }
    std::shared_ptr<ConnectorTests::FakeHttpExecutor> fake;
    std::unique_ptr<QueueExecutor> queue;
};

TEST_F(CatalogueQueue, HandsBackTheDecodedAnswerAsJson) {
    fake->Ok(JsonValue::parse(R"({"dataRequestStatus": {"state": "PENDING", "email": "e@x"}, "extra": 1})"));
    std::optional<CatalogueAnswer> got;
    RequestCatalogue::Queue(*queue, "RequestDataDumpRequest", JsonValue{{"email", "e@x"}},
                            [&](const CatalogueAnswer& answer) { got = answer; });
    for (int i = 0; i < 2; ++i) queue->Update();
    ASSERT_EQ(fake->sent.size(), 1u);
    EXPECT_EQ(fake->sent[0].json["email"], "e@x");
    ASSERT_TRUE(got && got->Ok());
    EXPECT_EQ((*got->Answer)["dataRequestStatus"]["state"], "PENDING");
    EXPECT_TRUE((*got->Answer)["dataRemovalStatus"].is_null());
    EXPECT_FALSE(got->Answer->contains("extra"));  // written by the record, not echoed
}

TEST_F(CatalogueQueue, HandsBackErrorsWithTheirReason) {
    fake->ServerError("internal error", "boom").Status(418, "teapot");
    std::vector<CatalogueAnswer> got;
    RequestCatalogue::Queue(*queue, "RequestSettings", JsonValue::object(),
                            [&](const CatalogueAnswer& answer) { got.push_back(answer); });
    RequestCatalogue::Queue(*queue, "AcceptTermsRequest", nullptr,
                            [&](const CatalogueAnswer& answer) { got.push_back(answer); });
    for (int i = 0; i < 4; ++i) queue->Update();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[0].Ok());
    EXPECT_EQ(got[0].ErrorReason(), "ServerError");
    EXPECT_EQ(got[0].ErrorMessage(), "Server returned an error \"internal error\" with description \"boom\"");
    EXPECT_EQ(got[1].ErrorReason(), "InvalidHTTPStatusCode");
    EXPECT_EQ(got[1].ErrorMessage(), "invalid status code (418");
}

TEST_F(CatalogueQueue, RetryOptionsReachTheQueue) {
    for (int i = 0; i < 2; ++i) fake->TransportFailure();
    std::optional<CatalogueAnswer> got;
    CatalogueQueueOptions options;
    options.limitedRetries = true;
    options.retryLimit = 0;
    RequestCatalogue::Queue(
        *queue, "RequestSettings", JsonValue::object(), [&](const CatalogueAnswer& answer) { got = answer; }, options);
    for (int i = 0; i < 2; ++i) queue->Update();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->ErrorReason(), "ConnectionLost");
}

}  // namespace
