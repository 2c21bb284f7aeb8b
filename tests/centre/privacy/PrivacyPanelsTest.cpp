/*
 * Drives the privacy panels inside a scene by pressing their buttons, typing into their fields and
 * handing replies to their handlers, then checks texts, visible buttons, drawn states and recorded
 * events. A request can end in three ways here: without a queue the manager fails it at once, with
 * QueueWithoutReplies it stays unanswered, and a reply built by Reply goes straight to a view's
 * handler, as if it had just arrived. The main panel is opened before its sub-views, and that
 * opening also sets the language in which expected texts are looked up.
 */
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

// The lookup takes no language, so the result depends on the one in force at the call. Fetch an
// expected text after the opening that sets the language, or the comparison is made against the
// wrong table.
const std::string& Text(const char* key) {
    return Localisation::GetString(key);
}

// A table text in the error colour of the scene's default theme.
std::string Red(const char* key) {
    // The tag encloses the whole text, so a comparison with this fails both when the wording
    // differs and when the message is drawn in the plain colour.
    return "<color=#D13333>" + Text(key) + "</color>";
}

// Builds a successful reply from up to two halves, export and removal. A null state leaves that
// half's pointer unset, which is a different case from the state "NONE": the first says nothing
// about the request, the second says there is none. The e-mail and password go into the export
// half and are unused when dumpState is null.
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

// Stands in for the browser. It copies the address into its own string because the view passed in
// need not outlive the call.
class RecordingOpener : public Engine::UrlOpener {
public:
    void OpenURL(std::string_view url) override { opened.emplace_back(url); }
    std::vector<std::string> opened;
};

// Builds the scene and its helpers anew for each test. The opener is registered globally by plain
// pointer, so TearDown must take it back before the member it points to is destroyed.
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
        // This may be called after the panels are open: the manager then goes from failing at once
        // to leaving requests unanswered, which lets one test see both.
        queue_ = std::make_shared<VelmoraConnector::QueueExecutor>(
            "https://api.test/", 7, std::make_shared<VelmoraConnector::MemoryPersistence>(), nullptr,
            VelmoraConnector::Bytes(32, 1));
        Manager().Init(queue_);
    }
    static bool Shown(BaseElement* element) { return element->gameObject().activeSelf(); }
    // Gives a running total since the scene was made, not since the last press. A second valid
    // press of the same button therefore expects 2, and an unchanged total shows that a callback
    // did not run again.
    int Count(const std::string& element) const {
        int n = 0;
        for (const auto& e : centre_.events) n += e == element + "/Interaction";
        return n;
    }

    // The order of these members matters. The desk comes first so that its in-memory downloader is
    // in place before the scene is built, and it is destroyed last, so it waits for pool downloads
    // after the scene has gone.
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
    // The last child has index childCount - 1, so opening a sub-view must move it behind all its
    // siblings in the list, where it is drawn over them.
    EXPECT_EQ(Export().transform().GetSiblingIndex(), Panel().transform().childCount() - 1);
    EXPECT_EQ(Count("request_data_view"), 1);
    Export()._closeViewButton->Button()->Press();
    EXPECT_FALSE(Export().gameObject().activeSelf());
    Panel()._closeWrapperButton->Button()->Press();
    EXPECT_FALSE(Panel().gameObject().activeSelf());
}

// A status stored in the manager before opening is drawn without waiting for the refresh. The
// refresh then fails, and the stored texts, password and address must survive it.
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
        // The same open view is fed one state after another, so every case also proves that the
        // previous drawing is replaced. The send button goes from hidden for PENDING to shown for
        // EXPIRED, where a new request is possible again.
        Export().OnDataRequestStatusResponse(Reply(c.state, nullptr));
        EXPECT_EQ(Export()._description->Text(), Text(c.description)) << c.state;
        EXPECT_EQ(Shown(Export()._sendEmailButton), c.sendShown) << c.state;
    }
    // After the loop the view shows the NONE description. Neither a failed reply nor a successful
    // one without an export half may alter it.
    const std::string before = Export()._description->Text();
    Export().OnDataRequestStatusResponse(PrivacyResponseModel::Failure("offline"));
    Export().OnDataRequestStatusResponse(Reply(nullptr, "PENDING"));  // no export status
    EXPECT_EQ(Export()._description->Text(), before);
}

TEST_F(PrivacyPanelsTest, TypingAndSendingAnAddress) {
    // With a queue in place the status request made on opening stays unanswered. The test alone
    // then decides when a reply arrives.
    QueueWithoutReplies();
    Panel().Open(3, Language::EN_US, "");
    Export().Open();
    EXPECT_EQ(Export()._status->Text(), Text("enter_your_email"));
    Engine::InputField& field = *Export()._emailInput->InputField();
    field.SetText("me@host");
    EXPECT_EQ(Export()._status->Text(), Text("enter_your_email"));
    field.SetText("me@host.io");
    EXPECT_EQ(Export()._status->Text(), Text("press_ok"));

    // A bad address is reported on the press and counted under its own event name. The ordinary OK
    // event therefore stands at 1, not 2, after the valid press further down.
    field.SetText("not-an-address");
    Export()._sendEmailButton->Button()->Press();
    // In the theme's red, which reads on the page.
    EXPECT_EQ(Export()._status->Text(), Red("invalid_email"));
    EXPECT_EQ(Count("request_data_invalid_ok_button"), 1);

    field.SetText("me@host.io");
    Export()._sendEmailButton->Button()->Press();
    EXPECT_EQ(Count("request_data_ok_button"), 1);
    // On its way: not yet "received", and not sent twice.
    EXPECT_EQ(Export().State(), RequestDataView::DrawnState::Sending);
    EXPECT_EQ(Export()._status->Text(), Text("request_sending_status"));
    EXPECT_NE(Export()._description->Text(), Text("request_data_pending_description"));
    EXPECT_FALSE(Shown(Export()._sendEmailButton));
    // A status that answers meanwhile (asked for at opening) leaves it so.
    Export().OnDataRequestStatusResponse(Reply("NONE", nullptr));
    // Outside Sending, a NONE reply draws the request form with its send button, as the state
    // table of the export test shows. Here it must not, or the player could send the same request
    // twice.
    EXPECT_EQ(Export().State(), RequestDataView::DrawnState::Sending);
    // The server's acknowledgement draws what it holds.
    Export().OnDataDumpResponse(Reply("PENDING", nullptr));
    // The reply to the export request itself goes through a separate handler from status replies,
    // and this one does end Sending.
    EXPECT_EQ(Export()._description->Text(), Text("request_data_pending_description"));
    EXPECT_EQ(Export()._status->Text(), Text("your_request_is_pending_status"));
}

// A request that does not get through says so and offers OK again: with no connector at all,
// and with a reply that failed.
TEST_F(PrivacyPanelsTest, AFailedExportIsShownAsFailedAndCanBeSentAgain) {
    Panel().Open(3, Language::EN_US, "");
    Export().Open();
    Export()._emailInput->InputField()->SetText("me@host.io");
    // The failure comes back inside Press, so the checks that follow need no frame in between.
    Export()._sendEmailButton->Button()->Press();  // no queue: the manager fails at once
    const std::string failed = Red("request_failed_status");
    EXPECT_EQ(Export().State(), RequestDataView::DrawnState::Failed);
    EXPECT_EQ(Export()._status->Text(), failed);
    EXPECT_NE(Export()._description->Text(), Text("request_data_pending_description"));
    ASSERT_TRUE(Shown(Export()._sendEmailButton));
    EXPECT_EQ(Export()._sendEmailButton->Text(), Text("ok"));
    // A failed status refresh leaves the failure shown.
    Export().OnDataRequestStatusResponse(PrivacyResponseModel::Failure("offline"));
    EXPECT_EQ(Export()._status->Text(), failed);

    QueueWithoutReplies();
    Export()._sendEmailButton->Button()->Press();
    // Proves that the retry really left Failed. Without this check, the failure text expected
    // after the next reply could simply be the old one.
    EXPECT_EQ(Export().State(), RequestDataView::DrawnState::Sending);
    Export().OnDataDumpResponse(PrivacyResponseModel::Failure("status 500"));
    EXPECT_EQ(Export()._status->Text(), failed);
    EXPECT_TRUE(Shown(Export()._sendEmailButton));
    EXPECT_EQ(Count("request_data_ok_button"), 2);
}

// No e-mail address is longer than 254 characters: the field takes no more, typed or pasted.
TEST_F(PrivacyPanelsTest, TheAddressFieldTakesAtMost254Characters) {
    Panel().Open(3, Language::EN_US, "");
    Export().Open();
    Engine::InputField& field = *Export()._emailInput->InputField();
    // The text goes in through InsertText on an activated field, the route of typing and pasting,
    // where the other tests set it whole with SetText.
    field.ActivateInputField();
    field.InsertText(std::string(250, 'a'));
    field.InsertText("\u00e9\u00e9\u00e9\u00e9\u00e9");  // two bytes each: characters are counted
    // 250 letters leave room for 4 of the 5 accented ones, which makes 254 characters. The excess
    // is cut off and the part that fits is kept, instead of the whole insertion being refused.
    EXPECT_EQ(field.text(), std::string(250, 'a') + "\u00e9\u00e9\u00e9\u00e9");
    field.InsertText("b");
    // The text holds 250 + 4 * 2 = 258 bytes at the limit of 254 characters, so a limit counted in
    // bytes would fail here. The "b" has left no trace.
    EXPECT_EQ(field.text().size(), 258u);
    // Backspace takes away one whole two-byte character and frees one place, so a single "c" out
    // of the 4000 gets in.
    field.Backspace();
    field.InsertText(std::string(4000, 'c'));
    EXPECT_EQ(field.text(), std::string(250, 'a') + "\u00e9\u00e9\u00e9c");
}

// Walks the removal view through asking, confirming, cancelling and asking again. The queue never
// replies, so the changes up to the first direct reply come from the view itself.
TEST_F(PrivacyPanelsTest, RemovalConfirmCancelAndTheirStates) {
    QueueWithoutReplies();
    Panel().Open(3, Language::EN_US, "");
    Removal().Open();
    EXPECT_EQ(Removal()._status->Text(), Text("remove_data_cannot_be_undone_status"));
    EXPECT_FALSE(Shown(Removal()._cancelRemoveDataButton));
    RemoveDataConfirmationView& confirm = *Removal()._removeDataConfirmationView;

    // This press opens the dialogue. The view turns to pending on the confirmation, not here.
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
    // The confirmation count stays at 1 from the first round. Had the first opening's callbacks
    // been kept, this close could have run them too and left the view pending.
    confirm._closeViewButton->Button()->Press();
    EXPECT_EQ(Count("remove_data_close_button"), 1);
    EXPECT_EQ(Count("remove_data_confirmation_button"), 1);
    EXPECT_EQ(Removal()._status->Text(), Text("remove_data_cannot_be_undone_status"));

    Removal().OnDataRequestStatusResponse(Reply(nullptr, "PENDING"));
    EXPECT_TRUE(Shown(Removal()._cancelRemoveDataButton));
    Removal().OnDataRequestStatusResponse(Reply(nullptr, "READY"));  // other states keep the view
    EXPECT_TRUE(Shown(Removal()._cancelRemoveDataButton));
    // A failed status takes a pending removal view back to its starting buttons. The export view
    // differs here: it keeps what it shows.
    Removal().OnDataRequestStatusResponse(PrivacyResponseModel::Failure("offline"));
    EXPECT_FALSE(Shown(Removal()._cancelRemoveDataButton));
}

// Both directions of the removal can fail, and in both the button that was pressed must return so
// that the player can try again.
TEST_F(PrivacyPanelsTest, AFailedRemovalOrCancellationIsShownWithItsButtonBack) {
    Panel().Open(3, Language::EN_US, "");
    Removal().Open();
    const std::string failed = Red("request_failed_status");
    // No queue: the removal fails at once, and so does the status that follows it.
    Removal().OnRemovalConfirmed();
    EXPECT_EQ(Removal().State(), RemoveDataView::DrawnState::RemovalFailed);
    EXPECT_EQ(Removal()._status->Text(), failed);
    EXPECT_TRUE(Shown(Removal()._removeDataButton));
    EXPECT_FALSE(Shown(Removal()._cancelRemoveDataButton));

    // A pending removal whose cancellation fails: still pending, the cancel button back.
    Removal().OnDataRequestStatusResponse(Reply(nullptr, "PENDING"));
    EXPECT_EQ(Removal().State(), RemoveDataView::DrawnState::Pending);
    Removal().OnCancelRemoveDataButtonClick();
    EXPECT_EQ(Removal().State(), RemoveDataView::DrawnState::CancelFailed);
    EXPECT_EQ(Removal()._status->Text(), failed);
    EXPECT_TRUE(Shown(Removal()._cancelRemoveDataButton));
    EXPECT_FALSE(Shown(Removal()._removeDataButton));
    // The server still reports the removal as pending, which agrees with a failed cancellation.
    // The reply must not wipe out the failure message before the player has read it.
    Removal().OnDataRequestStatusResponse(Reply(nullptr, "PENDING"));
    EXPECT_EQ(Removal()._status->Text(), failed);
}

// Opened again in another language, the panel and the sub-views open over it follow it, in the
// state they are in.
TEST_F(PrivacyPanelsTest, SubViewsFollowTheLanguageOfTheLatestOpening) {
    Panel().Open(3, Language::EN_US, "");
    Export().Open();
    Export()._emailInput->InputField()->SetText("me@host.io");
    Export()._sendEmailButton->Button()->Press();  // failed: no queue
    Removal().Open();
    Removal()._removeDataButton->Button()->Press();
    RemoveDataConfirmationView& confirm = *Removal()._removeDataConfirmationView;
    ASSERT_TRUE(confirm.gameObject().activeSelf());

    Panel().Open(3, Language::DE, "");
    EXPECT_EQ(Panel()._title->Text(), Text("data_management_title"));
    // The title is written out instead of looked up. A lookup that wrongly stayed in English would
    // give the same wrong text on both sides and pass.
    EXPECT_EQ(Export()._title->Text(), "Meine Daten anfordern");
    EXPECT_EQ(Export()._status->Text(), Red("request_failed_status"));
    EXPECT_EQ(Removal()._title->Text(), "Meine Daten löschen");
    EXPECT_EQ(Removal()._status->Text(), Text("remove_data_cannot_be_undone_status"));
    EXPECT_EQ(confirm._confirmButton->Text(), Text("confirm"));
    EXPECT_EQ(confirm._title->Text(), Text("remove_data_confirmation_title"));
    // Checks against the English word itself, for the same reason as the written-out titles.
    EXPECT_NE(confirm._cancelButton->Text(), "Cancel");
}

TEST_F(PrivacyPanelsTest, AcceptingTheTermsCallsBackAndClosesEvenWithoutAManager) {
    TermsWrapper& terms = *VokCenter::TermsOfService();
    std::vector<bool> answers;
    terms.OpenForNewPlayer(Language::EN_US, [&](bool accepted) { answers.push_back(accepted); });
    EXPECT_EQ(Count("terms_view"), 1);
    EXPECT_EQ(terms._title->Text(), Text("important_notice"));
    EXPECT_EQ(terms._acceptTermsButton->Text(), Text("ok"));
    // Accepting must not depend on the manager. With it gone, the callback still runs once with
    // true and the view closes, but HasBeenAccepted stays false.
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
    // A frame passes after the component is added and before the press goes through the engine
    // button. The later call to OnClick bypasses that button.
    centre_.Frames(1);
    host.GetComponent<Engine::Button>()->Press();
    EXPECT_TRUE(terms.gameObject().activeSelf());
    // The first opening left a callback in the view. If it survived this one, accepting would
    // answer a caller that has already had its answer.
    EXPECT_FALSE(terms.HasAcceptCallback());
    sample._view = PrivacyView::DataManagement;
    sample.OnClick();
    EXPECT_TRUE(Panel().gameObject().activeSelf());
}

TEST_F(PrivacyPanelsTest, TheTermsPageOpensOnlyAsAWebAddress) {
    TermsWrapper& terms = *VokCenter::TermsOfService();
    terms.Open(3, Language::EN_US, "");
    terms._openTermsButton->Button()->Press();
    // The press is counted even though the address is then rejected, so the event records the
    // player's action and not an opened page.
    EXPECT_EQ(Count("terms_browser_page_from_popup"), 1);
    // Without the settings file the page address is not a web address: nothing is handed on.
    ASSERT_FALSE(StringExtension::IsValidUri(VokCenterSettings::TermsPageUrl()));
    EXPECT_TRUE(opener_.opened.empty());
}

}  // namespace
}  // namespace VokCenterTool
