#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "centre/elements/ButtonElement.h"
#include "centre/elements/InputTextElement.h"
#include "centre/elements/TextElement.h"
#include "centre/elements/TitleElement.h"
#include "centre/localisation/Localisation.h"
#include "centre/privacy/DataManagementTestButton.h"
#include "centre/privacy/DataManagementWrapper.h"
#include "centre/privacy/PrivacyManager.h"
#include "centre/privacy/RemoveDataConfirmationView.h"
#include "centre/privacy/RemoveDataView.h"
#include "centre/privacy/RequestDataView.h"
#include "centre/privacy/TermsWrapper.h"
#include "centre/text/StringExtension.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/records/DataDumpRequestStatus.h"
#include "connector/records/DataRemovalRequestStatus.h"
#include "connector/records/PrivacyResponse.h"
#include "connector/store/MemoryPersistence.h"
#include "platform/engine/services/UrlOpener.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/InputField.h"
#include "tests/centre/support/FakeHelpDesk.h"
#include "tests/centre/support/HelpCentreScene.h"

namespace VokCenterTool {
namespace {

const std::string& Text(const char* key) {
    return Localisation::GetString(key);
}

PrivacyResponseModel Reply(const char* dumpState, const char* removalState, const char* email = "me@host.io",
                           const char* password = "s3cret") {
    auto response = std::make_shared<VelmoraConnector::PrivacyResponse>();
    if (dumpState) {
        response->dataRequestStatus = std::make_shared<VelmoraConnector::DataDumpRequestStatus>();
        response->dataRequestStatus->state = dumpState;
        response->dataRequestStatus->email = email;
        response->dataRequestStatus->password = password;
    }
    if (removalState) {
        response->dataRemovalStatus = std::make_shared<VelmoraConnector::DataRemovalRequestStatus>();
        response->dataRemovalStatus->state = removalState;
    }
    return PrivacyResponseModel(response, nullptr);
}

class RecordingOpener : public Engine::UrlOpener {
public:
    void OpenURL(std::string_view url) override { opened.emplace_back(url); }
    std::vector<std::string> opened;
};

class PrivacyPanelsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Services::SetUrlOpener(&opener_); }
    void TearDown() override { Engine::Services::SetUrlOpener(nullptr); }

    DataManagementWrapper& Panel() { return *VokCenter::DataManagement(); }
    RequestDataView& Export() { return *Panel()._requestDataView; }
    RemoveDataView& Removal() { return *Panel()._removeDataView; }
    PrivacyManager& Manager() { return *VokCenter::Privacy(); }
    // A queue that takes requests and never sends them: replies never come.
    void QueueWithoutReplies() {
        queue_ = std::make_shared<VelmoraConnector::QueueExecutor>(
            "https://api.test/", 7, std::make_shared<VelmoraConnector::MemoryPersistence>(), nullptr,
            VelmoraConnector::Bytes(32, 1));
        Manager().Init(queue_);
    }
    static bool Shown(BaseElement* element) { return element->gameObject().activeSelf(); }
    int Count(const std::string& element) const {
        int n = 0;
        for (const auto& e : centre_.events) n += e == element + "/Interaction";
        return n;
    }

    FakeHelpDesk desk_;
    RecordingOpener opener_;
    CentreTests::HelpCentreScene centre_;
    std::shared_ptr<VelmoraConnector::QueueExecutor> queue_;
};

TEST_F(PrivacyPanelsTest, ThePanelShowsItsTextsAndOpensItsSubViews) {
    Panel().Open(3, Language::DE, "");
    EXPECT_EQ(Panel()._title->Text(), Text("data_management_title"));
    EXPECT_EQ(Panel()._requestDataButton->Text(), Text("request_data_title"));
    EXPECT_EQ(Count("privacy_controls_view"), 1);
    EXPECT_FALSE(Export().gameObject().activeSelf());  // sub-views start hidden
    Panel()._requestDataButton->Button()->Press();
    EXPECT_TRUE(Export().gameObject().activeSelf());
    EXPECT_EQ(Export().transform().GetSiblingIndex(), Panel().transform().childCount() - 1);
    EXPECT_EQ(Count("request_data_view"), 1);
    Export()._closeViewButton->Button()->Press();
    EXPECT_FALSE(Export().gameObject().activeSelf());
    Panel()._closeWrapperButton->Button()->Press();
    EXPECT_FALSE(Panel().gameObject().activeSelf());
}

TEST_F(PrivacyPanelsTest, TheExportViewDrawsTheLatestStatusAtOnceAndKeepsItOnAFailedRefresh) {
    Manager().SetLatestDataRequestStatus(Reply("READY", nullptr));
    Panel().Open(3, Language::EN_US, "");
    Export().Open();  // the manager has no queue: the fresh status fails at once
    EXPECT_EQ(Export()._description->Text(), Text("request_data_ready_description"));
    EXPECT_NE(Export()._status->Text().find("s3cret"), std::string::npos) << Export()._status->Text();
    EXPECT_EQ(Export()._emailInput->Text(), "me@host.io");
    EXPECT_FALSE(Shown(Export()._sendEmailButton));

    struct Case {
        const char* state;
        const char* description;
        bool sendShown;
    } cases[] = {{"PENDING", "request_data_pending_description", false},
                 {"EXPIRED", "request_data_description", true},
                 {"NONE", "request_data_description", true}};
    for (const Case& c : cases) {
        Export().OnDataRequestStatusResponse(Reply(c.state, nullptr));
        EXPECT_EQ(Export()._description->Text(), Text(c.description)) << c.state;
        EXPECT_EQ(Shown(Export()._sendEmailButton), c.sendShown) << c.state;
    }
    const std::string before = Export()._description->Text();
    Export().OnDataRequestStatusResponse(PrivacyResponseModel::Failure("offline"));
    Export().OnDataRequestStatusResponse(Reply(nullptr, "PENDING"));  // no export status
    EXPECT_EQ(Export()._description->Text(), before);
}

TEST_F(PrivacyPanelsTest, TypingAndSendingAnAddress) {
    QueueWithoutReplies();
    Panel().Open(3, Language::EN_US, "");
    Export().Open();
    EXPECT_EQ(Export()._status->Text(), Text("enter_your_email"));
    Engine::InputField& field = *Export()._emailInput->InputField();
    field.SetText("me@host");
    EXPECT_EQ(Export()._status->Text(), Text("enter_your_email"));
    field.SetText("me@host.io");
    EXPECT_EQ(Export()._status->Text(), Text("press_ok"));

    field.SetText("not-an-address");
    Export()._sendEmailButton->Button()->Press();
    EXPECT_EQ(Export()._status->Text(), "<color=#FF0000>" + Text("invalid_email") + "</color>");
    EXPECT_EQ(Count("request_data_invalid_ok_button"), 1);

    field.SetText("me@host.io");
    Export()._sendEmailButton->Button()->Press();
    EXPECT_EQ(Count("request_data_ok_button"), 1);
    EXPECT_EQ(Export()._status->Text(), Text("your_request_is_pending_status"));
    EXPECT_FALSE(Shown(Export()._sendEmailButton));
}

TEST_F(PrivacyPanelsTest, RemovalConfirmCancelAndTheirStates) {
    QueueWithoutReplies();
    Panel().Open(3, Language::EN_US, "");
    Removal().Open();
    EXPECT_EQ(Removal()._status->Text(), Text("remove_data_cannot_be_undone_status"));
    EXPECT_FALSE(Shown(Removal()._cancelRemoveDataButton));
    RemoveDataConfirmationView& confirm = *Removal()._removeDataConfirmationView;

    Removal()._removeDataButton->Button()->Press();
    EXPECT_TRUE(confirm.gameObject().activeSelf());
    EXPECT_EQ(confirm._confirmButton->Text(), Text("confirm"));
    confirm._confirmButton->Button()->Press();
    EXPECT_FALSE(confirm.gameObject().activeSelf());
    // Pending before any reply.
    EXPECT_EQ(Removal()._status->Text(), Text("data_removal_pending_status"));
    EXPECT_TRUE(Shown(Removal()._cancelRemoveDataButton));
    EXPECT_FALSE(Shown(Removal()._removeDataButton));

    Removal()._cancelRemoveDataButton->Button()->Press();
    EXPECT_EQ(Removal()._status->Text(), Text("remove_data_cannot_be_undone_status"));
    EXPECT_FALSE(Shown(Removal()._cancelRemoveDataButton));

    // The dialogue is reused: a second opening runs only its own callbacks; close acts as cancel.
    Removal()._removeDataButton->Button()->Press();
    confirm._closeViewButton->Button()->Press();
    EXPECT_EQ(Count("remove_data_close_button"), 1);
    EXPECT_EQ(Count("remove_data_confirmation_button"), 1);
    EXPECT_EQ(Removal()._status->Text(), Text("remove_data_cannot_be_undone_status"));

    Removal().OnDataRequestStatusResponse(Reply(nullptr, "PENDING"));
    EXPECT_TRUE(Shown(Removal()._cancelRemoveDataButton));
    Removal().OnDataRequestStatusResponse(Reply(nullptr, "READY"));  // other states keep the view
    EXPECT_TRUE(Shown(Removal()._cancelRemoveDataButton));
    Removal().OnDataRequestStatusResponse(PrivacyResponseModel::Failure("offline"));
    EXPECT_FALSE(Shown(Removal()._cancelRemoveDataButton));
}

TEST_F(PrivacyPanelsTest, AcceptingTheTermsCallsBackAndClosesEvenWithoutAManager) {
    TermsWrapper& terms = *VokCenter::TermsOfService();
    std::vector<bool> answers;
    terms.OpenForNewPlayer(Language::EN_US, [&](bool accepted) { answers.push_back(accepted); });
    EXPECT_EQ(Count("terms_view"), 1);
    EXPECT_EQ(terms._title->Text(), Text("important_notice"));
    EXPECT_EQ(terms._acceptTermsButton->Text(), Text("ok"));
    terms._privacyManager = nullptr;
    terms._acceptTermsButton->Button()->Press();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(terms.gameObject().activeSelf());
    EXPECT_FALSE(terms.HasBeenAccepted());

    // The sample button opens the terms without a callback: the old one is dropped.
    auto& host = centre_.scene->CreateObject("HostButton");
    host.AddComponent<Engine::Button>();
    auto& sample = host.AddComponent<DataManagementTestButton>();
    sample._view = PrivacyView::Terms;
    centre_.Frames(1);
    host.GetComponent<Engine::Button>()->Press();
    EXPECT_TRUE(terms.gameObject().activeSelf());
    EXPECT_FALSE(terms.HasAcceptCallback());
    sample._view = PrivacyView::DataManagement;
    sample.OnClick();
    EXPECT_TRUE(Panel().gameObject().activeSelf());
}

TEST_F(PrivacyPanelsTest, TheTermsPageOpensOnlyAsAWebAddress) {
    TermsWrapper& terms = *VokCenter::TermsOfService();
    terms.Open(3, Language::EN_US, "");
    terms._openTermsButton->Button()->Press();
    EXPECT_EQ(Count("terms_browser_page_from_popup"), 1);
    // Without the settings file the page address is not a web address: nothing is handed on.
    ASSERT_FALSE(StringExtension::IsValidUri(VokCenterSettings::TermsPageUrl()));
    EXPECT_TRUE(opener_.opened.empty());
}

}  // namespace
}  // namespace VokCenterTool
