/*
 * Checks how PrivacyManager answers before it has a queue, how it keeps the accepted-terms flag,
 * and how PrivacyResponseModel turns a reply or an error into a success or a failure. The fixture
 * wires a manager in a small scene to a preference store on a temporary file and counts the
 * requests for acceptance. Tests then drive the manager directly and read the result back through
 * the manager, the store or the counter. Init is not called here, so privacy operations take their
 * failing path.
 */
#include <gtest/gtest.h>

#include "centre/privacy/PrivacyManager.h"
#include "platform/engine/core/Scene.h"
#include "platform/store/PreferenceStore.h"
#include "tests/centre/support/LogCapture.h"
#include "tests/centre/support/TempFolder.h"

namespace VokCenterTool {
namespace {

using VelmoraConnector::Settings;

class PrivacyManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is handed to the manager before the scene is initialised, so it is in place by
        // the time the manager's start-up code runs. The listener is added after that, so
        // needsAccepting_ counts what the tests cause and not anything raised at start-up.
        store_ = std::make_shared<Store::PreferenceStore>(folder_.path() / "prefs.sqlite");
        manager_ = &scene_.CreateObject("Privacy").AddComponent<PrivacyManager>();
        manager_->SetPreferenceStore(store_);
        scene_.Initialise();
        manager_->OnTermsOfServiceNeedsAccepting.AddListener([this] { ++needsAccepting_; });
    }
    // Builds a settings reply whose first property is unrelated, so the terms flag has to be found
    // by name and not by position. With nullopt the HasAcceptedTerms property is left out
    // altogether, which is a different case from an unreadable value.
    static Settings WithTerms(const std::optional<std::string>& value) {
        Settings settings;
        settings.properties.emplace();
        settings.properties->push_back(std::make_shared<Settings::SettingProperty>("Other", "x"));
        if (value)
            settings.properties->push_back(std::make_shared<Settings::SettingProperty>("HasAcceptedTerms", *value));
        return settings;
    }

    // Declared first and so destroyed last: the scene with its manager goes, then the store, and
    // the folder holding the database file after both.
    CentreTests::TempFolder folder_;
    std::shared_ptr<Store::PreferenceStore> store_;
    Engine::Scene scene_;
    // Owned by the scene's object; valid as long as scene_ lives.
    PrivacyManager* manager_ = nullptr;
    int needsAccepting_ = 0;
};

TEST_F(PrivacyManagerTest, OperationsBeforeInitHandTheirReceiversAFailedModel) {
    EXPECT_FALSE(manager_->IsInitialized());
    std::vector<PrivacyResponseModel> models;
    auto receive = [&](const PrivacyResponseModel& m) { models.push_back(m); };
    manager_->RequestDataDump("someone@example.test", receive);
    manager_->RequestDataRemoval(receive);
    manager_->CancelDataRemoval(receive);
    manager_->GetPrivacyRequestStatus(receive);
    manager_->AcceptTermsOfService(receive);
    EXPECT_NO_THROW(manager_->RequestDataRemoval());  // no receiver: nothing to tell
    // The receivers have run by now although no frame was stepped, so the failure is delivered
    // inside the call itself. Five calls passed a receiver and the sixth did not.
    ASSERT_EQ(models.size(), 5u);
    for (const auto& m : models) {
        EXPECT_FALSE(m.Success());
        EXPECT_EQ(m.ErrorMessage(), std::string(PrivacyManager::kNotInitialisedMessage));
        EXPECT_FALSE(m.HasDataDumpStatus());
        EXPECT_EQ(m.DataRemovalStatus(), nullptr);
    }
    ASSERT_TRUE(manager_->HasLatestDataRequestStatus());
    EXPECT_FALSE(manager_->LatestDataRequestStatus()->Success());
    EXPECT_FALSE(manager_->HasAcceptedTermsOfService());  // the optimistic flag fell back
}

TEST_F(PrivacyManagerTest, TheFlagIsAnIntegerInThePreferenceStore) {
    EXPECT_FALSE(manager_->HasAcceptedTermsOfService());
    manager_->SetHasAcceptedTermsOfService(true);
    // The fallback of -1 tells a missing key from a stored 0, so the 0 expected after the reset
    // proves that false is written and not merely erased.
    EXPECT_EQ(store_->GetInt("HasAcceptedTerms", -1), 1);
    manager_->SetHasAcceptedTermsOfService(false);
    EXPECT_EQ(store_->GetInt("HasAcceptedTerms", -1), 0);
    store_->SetInt("HasAcceptedTerms", 2);  // anything but 1 is not accepted
    EXPECT_FALSE(manager_->HasAcceptedTermsOfService());
    store_->SetInt("HasAcceptedTerms", 1);
    // The first store is still open here, so a second one on the same file sees the 1 only if
    // SetInt has already written it out.
    Store::PreferenceStore reopened(folder_.path() / "prefs.sqlite");
    EXPECT_EQ(reopened.GetInt("HasAcceptedTerms"), 1);
}

TEST_F(PrivacyManagerTest, SettingsRepliesSetTheFlagAndAskForAcceptanceWhileItIsFalse) {
    struct Case {
        bool before;
        std::optional<std::string> server;
        bool after;
        int events;
    };
    // Columns are the flag before, the server's text, the flag after and the number of events. A
    // readable value replaces the flag, with case and surrounding spaces ignored. An absent or
    // unreadable one keeps it: true with "yes" stays true and raises nothing, while false with
    // "yes" stays false and raises one event.
    const Case cases[] = {
        {false, "True", true, 0},      {true, "False", false, 1},       {false, " true ", true, 0},
        {true, std::nullopt, true, 0}, {false, std::nullopt, false, 1}, {true, "yes", true, 0},
        {false, "yes", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " " << c.server.value_or("(absent)"));
        needsAccepting_ = 0;
        manager_->SetHasAcceptedTermsOfService(c.before);
        CentreTests::LogCapture log;
        manager_->UpdateTermsOfServiceState(WithTerms(c.server));
        EXPECT_EQ(manager_->HasAcceptedTermsOfService(), c.after);
        EXPECT_EQ(needsAccepting_, c.events);
        // An empty optional compares unequal to "yes", so the absent cases skip this check.
        if (c.server == "yes") {
            EXPECT_EQ(log.Count("The server's terms flag is not a boolean"), 1);
        }
    }
    // Once per reply.
    needsAccepting_ = 0;
    manager_->UpdateTermsOfServiceState(WithTerms("False"));
    manager_->UpdateTermsOfServiceState(WithTerms("False"));
    EXPECT_EQ(needsAccepting_, 2);
}

TEST_F(PrivacyManagerTest, WithoutAStoreTheFlagLivesForTheRunOnly) {
    // A separate scene whose manager is given no store, unlike the fixture's.
    Engine::Scene scene;
    auto& manager = scene.CreateObject("Privacy").AddComponent<PrivacyManager>();
    CentreTests::LogCapture log;
    EXPECT_FALSE(manager.HasAcceptedTermsOfService());
    manager.SetHasAcceptedTermsOfService(true);
    EXPECT_TRUE(manager.HasAcceptedTermsOfService());
    // One message for the whole sequence of read, write and read, so the missing store is not
    // reported again on later calls.
    EXPECT_EQ(log.Count("No preference store"), 1);
}

TEST(PrivacyResponseModel, AnErrorMakesAFailureAndAReplyForwardsItsStatuses) {
    auto reply = std::make_shared<VelmoraConnector::PrivacyResponse>();
    reply->dataRequestStatus = std::make_shared<VelmoraConnector::DataDumpRequestStatus>();
    reply->dataRequestStatus->state = "READY";
    PrivacyResponseModel ok(reply, nullptr);
    EXPECT_TRUE(ok.Success());
    EXPECT_FALSE(ok.ErrorMessage().has_value());
    EXPECT_TRUE(ok.HasDataDumpStatus());
    EXPECT_EQ(ok.DataDumpStatus()->GetState(), VelmoraConnector::DataRequestState::Ready);
    EXPECT_FALSE(ok.HasDataRemovalStatus());

    PrivacyResponseModel failed(nullptr, std::make_shared<VelmoraConnector::Error>("offline"));
    EXPECT_FALSE(failed.Success());
    EXPECT_EQ(failed.ErrorMessage(), "offline");
    EXPECT_FALSE(failed.HasDataDumpStatus());
    // An error without words still fails.
    EXPECT_FALSE(PrivacyResponseModel(nullptr, std::make_shared<VelmoraConnector::Error>("")).Success());
}

}  // namespace
}  // namespace VokCenterTool
