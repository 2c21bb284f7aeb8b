// The privacy manager through the connector's real queue against dev-server on loopback.
#include <gtest/gtest.h>

#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterBuilder.h"
#include "centre/privacy/PrivacyManager.h"
#include "centre/settings/VokCenterSettings.h"
#include "connector/records/SessionUser.h"
#include "connector/request/catalogue/RequestAutoRegister.h"
#include "connector/request/catalogue/RequestSettings.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"
#include "platform/store/PreferenceStore.h"
#include "tests/integration/support/ClientHarness.h"
#include "tests/integration/support/TestBackend.h"

namespace VokCenterTool {
namespace {

using namespace VelmoraConnector;

// A host with the centre, a preference store and a connector queue logged in as a new user
// (who accepted the terms at registration or not).
class PrivacyAgainstDevServer : public ::testing::Test {
protected:
    void StartHost(bool acceptedAtRegistration, const std::vector<std::string>& serverArguments = {}) {
        // Resources and centre settings are process-wide, so what an earlier test left there is
        // cleared before the centre is built.
        Engine::Services::resources().Clear();
        VokCenterSettings::Reset();
        // The server must be up before the client: the harness is built from a configuration that
        // the backend writes.
        backend_.Start(serverArguments);
        client_ = std::make_unique<IntegrationTests::ClientHarness>(backend_.WriteClientConfig());
        RequestAutoRegister hello;
        hello.acceptedTerms = acceptedAtRegistration;
        bool registered = false;
        client_->Queue().QueueRequest(hello, [&](std::shared_ptr<SessionUser> user, std::shared_ptr<Error> error) {
            // A failed assertion leaves only this lambda. `registered` then stays false, and the
            // wait below fails in its turn.
            ASSERT_TRUE(user) << (error ? error->Message : "");
            // From here on the queue speaks for the new user, so the settings and privacy calls
            // concern the account whose acceptance was chosen above.
            client_->Queue().SetUserId(user->userId);
            client_->Queue().SetSession(user->session);
            registered = true;
        });
        ASSERT_TRUE(client_->PumpUntil([&] { return registered; }));

        store_ = std::make_shared<Store::PreferenceStore>(backend_.Dir() / "host-prefs.sqlite");
        VokCenterBuilder::Options options;
        // The test keeps its own hold on the store, so it can read what the manager saved, even
        // after the centre is destroyed.
        options.preferences = store_;
        VokCenterBuilder::Build(scene_, options);
        scene_.Initialise();
        // The host keeps the queue; the centre borrows it.
        VokCenter::Init(std::shared_ptr<QueueExecutor>(&client_->Queue(), [](QueueExecutor*) {}));
        // A borrowed pointer: the manager goes with the centre, so it must not be used once a test
        // has destroyed that.
        manager_ = VokCenter::Privacy();
        manager_->OnTermsOfServiceNeedsAccepting.AddListener([this] { ++needsAccepting_; });
    }

    // Sends the settings request through the same queue, as a host would.
    void ReceiveSettings() {
        RequestSettings request;
        bool answered = false;
        // This callback only notes that the reply came. The manager learns of the same reply
        // through its own listener on the queue, which is why tests can check its flag right after
        // this returns.
        client_->Queue().QueueRequest(request, [&](std::shared_ptr<Settings> s, std::shared_ptr<Error> e) {
            EXPECT_TRUE(s) << (e ? e->Message : "");
            answered = true;
        });
        ASSERT_TRUE(client_->PumpUntil([&] { return answered; }));
    }

    // Hands `call` a receiver, then pumps the queue until the receiver has run. `call` itself runs
    // before any pumping, so expectations inside it see the state before a reply. The result is
    // empty when no reply came, so callers check it before use.
    std::optional<PrivacyResponseModel> Await(const std::function<void(PrivacyManager::Receiver)>& call) {
        std::optional<PrivacyResponseModel> model;
        call([&](const PrivacyResponseModel& m) { model = m; });
        EXPECT_TRUE(client_->PumpUntil([&] { return model.has_value(); }));
        return model;
    }

    // Members are destroyed in reverse order: the scene with its centre goes before the store and
    // the client whose queue it borrows, and the server goes last.
    IntegrationTests::TestBackend backend_;
    std::unique_ptr<IntegrationTests::ClientHarness> client_;
    std::shared_ptr<Store::PreferenceStore> store_;
    Engine::Scene scene_;
    PrivacyManager* manager_ = nullptr;
    int needsAccepting_ = 0;
};

TEST_F(PrivacyAgainstDevServer, AFreshInstallTakesTheServersTrueWithoutAskingAgain) {
    StartHost(true);
    EXPECT_TRUE(manager_->IsInitialized());
    EXPECT_FALSE(manager_->HasAcceptedTermsOfService());
    ReceiveSettings();
    EXPECT_TRUE(manager_->HasAcceptedTermsOfService());
    // The default of -1 tells a value that was never saved from a saved 0.
    EXPECT_EQ(store_->GetInt("HasAcceptedTerms", -1), 1);
    EXPECT_EQ(needsAccepting_, 0);
}

TEST_F(PrivacyAgainstDevServer, TheServersFalseOverridesTheLocalFlagAndAsksOncePerReply) {
    StartHost(false);
    // A local true makes the server's false a visible change.
    manager_->SetHasAcceptedTermsOfService(true);
    ReceiveSettings();
    EXPECT_FALSE(manager_->HasAcceptedTermsOfService());
    EXPECT_EQ(needsAccepting_, 1);
    ReceiveSettings();
    // The flag was already false before this second reply, so the event follows each reply and not
    // a change of the flag.
    EXPECT_EQ(needsAccepting_, 2);

    // Accepting is optimistic, the server then agrees, and its next settings say so.
    auto accepted = Await([&](auto r) {
        manager_->AcceptTermsOfService(r);
        EXPECT_TRUE(manager_->HasAcceptedTermsOfService());  // before any reply
    });
    ASSERT_TRUE(accepted);
    EXPECT_TRUE(accepted->Success());
    EXPECT_TRUE(manager_->HasAcceptedTermsOfService());
    ReceiveSettings();
    EXPECT_TRUE(manager_->HasAcceptedTermsOfService());
    EXPECT_EQ(needsAccepting_, 2);
}

TEST_F(PrivacyAgainstDevServer, AFailedAcceptanceTurnsTheFlagBackToFalse) {
    StartHost(false, {"--status-for", "privacy/acceptTermsOfService=500"});
    // The flag is true before the attempt, so the false expected at the end is not simply the
    // earlier value put back.
    manager_->SetHasAcceptedTermsOfService(true);
    auto model = Await([&](auto r) {
        manager_->AcceptTermsOfService(r);
        EXPECT_TRUE(manager_->HasAcceptedTermsOfService());
    });
    ASSERT_TRUE(model);
    EXPECT_FALSE(model->Success());
    EXPECT_FALSE(model->ErrorMessage().value_or("").empty());
    EXPECT_FALSE(manager_->HasAcceptedTermsOfService());
    EXPECT_EQ(store_->GetInt("HasAcceptedTerms", -1), 0);
}

TEST_F(PrivacyAgainstDevServer, ExportRemovalAndStatusTravelAsModels) {
    StartHost(true);
    auto dump = Await([&](auto r) { manager_->RequestDataDump("player@example.test", r); });
    ASSERT_TRUE(dump && dump->Success()) << dump->ErrorMessage().value_or("");
    ASSERT_TRUE(dump->HasDataDumpStatus());
    EXPECT_EQ(dump->DataDumpStatus()->GetState(), DataRequestState::Pending);
    EXPECT_EQ(dump->DataDumpStatus()->email, "player@example.test");

    // The views pass no receiver: the requests still go out.
    manager_->RequestDataRemoval();
    manager_->CancelDataRemoval();
    // Only this last call is awaited; the counts below rely on both removal requests having
    // reached the server by the time its reply is in.
    auto status = Await([&](auto r) { manager_->GetPrivacyRequestStatus(r); });
    ASSERT_TRUE(status && status->Success());
    EXPECT_EQ(backend_.Received("privacy/requestDataRemoval"), 1);
    EXPECT_EQ(backend_.Received("privacy/cancelDataRemoval"), 1);
    // The status reply goes to the receiver and is also kept as the latest status, where the
    // export asked for above can be found.
    ASSERT_TRUE(manager_->HasLatestDataRequestStatus());
    EXPECT_TRUE(manager_->LatestDataRequestStatus()->HasDataDumpStatus());
}

TEST_F(PrivacyAgainstDevServer, AFailedStatusRequestStillReplacesTheLatestStatus) {
    StartHost(true, {"--status-for", "privacy/getPrivacyRequestStatus=500"});
    // Puts a model without an error in place first, so the failure found at the end must have come
    // from the request.
    manager_->SetLatestDataRequestStatus(PrivacyResponseModel(std::make_shared<PrivacyResponse>(), nullptr));
    auto status = Await([&](auto r) { manager_->GetPrivacyRequestStatus(r); });
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->Success());
    ASSERT_TRUE(manager_->HasLatestDataRequestStatus());
    EXPECT_FALSE(manager_->LatestDataRequestStatus()->Success());
}

TEST_F(PrivacyAgainstDevServer, RepliesThatArriveAfterTheCentreIsGoneAreDropped) {
    StartHost(false);
    manager_->SetHasAcceptedTermsOfService(true);
    bool statusHeard = false;
    // Nothing pumps the queue between this call and the destruction, so the reply can only arrive
    // once the centre is gone.
    manager_->GetPrivacyRequestStatus([&](const PrivacyResponseModel&) { statusHeard = true; });
    scene_.Destroy(VokCenter::Instance()->gameObject());
    // The centre is expected to be gone only after this step, which the assertion below confirms
    // before the replies are let in.
    scene_.Step();
    ASSERT_EQ(VokCenter::Instance(), nullptr);
    // The queue still holds the status receiver and the settings listener of the centre that is
    // gone; the server's "False" would turn a live manager's flag off.
    ReceiveSettings();
    // The request did reach the server, so the silent receiver means a dropped reply and not a
    // request that was never sent.
    EXPECT_EQ(backend_.Received("privacy/getPrivacyRequestStatus"), 1);
    EXPECT_FALSE(statusHeard);
    // Read from the store, since the manager no longer exists.
    EXPECT_EQ(store_->GetInt("HasAcceptedTerms", -1), 1);
    EXPECT_EQ(needsAccepting_, 0);
}

}  // namespace
}  // namespace VokCenterTool
