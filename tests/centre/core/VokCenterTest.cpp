/*
 * Opens and closes the centre's panels in a scene made for the test and checks what the host
 * notices: the events raised, visibility, drag threshold, canvas scaling, language and the event
 * system in use. A test calls Build, which replaces the scene and runs one step, then goes through
 * VokCenter's static functions and reads the result from the instance, the settings or the
 * recorded events. The centre, its settings and the device are process-wide, so the fixture resets
 * the settings and the device on both sides of a test. Settings and screen size therefore have to
 * be set inside the test that needs them.
 */
#include <gtest/gtest.h>

#include "centre/core/CentreLanguage.h"
#include "centre/core/Dispatcher.h"
#include "centre/core/HelpCenterButtonExample.h"
#include "centre/core/OrientationManager.h"
#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterBuilder.h"
#include "centre/helpcentre/HelpCenterWrapper.h"
#include "centre/localisation/Localisation.h"
#include "centre/privacy/DataManagementWrapper.h"
#include "centre/privacy/PrivacyManager.h"
#include "centre/privacy/TermsWrapper.h"
#include "centre/settings/VokCenterSettings.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/services/Device.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"
#include "tests/centre/support/FakeHelpDesk.h"
#include "tests/centre/support/LogCapture.h"

namespace VokCenterTool {
namespace {

// A host scene with the centre built in; it records the centre's interaction events.
class VokCenterTest : public ::testing::Test {
protected:
    // Opening the help centre asks for its categories: they fail here, and the fixture waits
    // for them before the next test.
    FakeHelpDesk desk_;
    // The handler is registered before any centre exists, so that events from the very first
    // opening are recorded. The screen starts as portrait, 1080 by 1920, and tests that need
    // another shape change it themselves.
    void SetUp() override {
        Engine::Services::resources().Clear();
        VokCenterSettings::Reset();
        Engine::Services::device() = Engine::Device{};
        Engine::Services::device().SetScreenSize(1080, 1920);
        handle_ = VokCenter::AddOnInteraction([this](VokCenter* sender, const VokCenterEventArgs& args) {
            EXPECT_EQ(sender, VokCenter::Instance());
            events_.push_back(args.ToString());
        });
    }
    // The handler captures this fixture, so it has to go before the fixture does; removing it
    // first also keeps anything raised while the scene is destroyed out of the events. One test
    // has already removed the handle by then, so a second removal must be harmless.
    void TearDown() override {
        VokCenter::RemoveOnInteraction(handle_);
        scene_.reset();
        VokCenterSettings::Reset();
        Engine::Services::device() = Engine::Device{};
    }

    // Builds the scene: a host event system when asked, then the centre.
    void Build(bool hostEventSystem) {
        // Tests that loop call Build repeatedly. The assignment destroys the previous scene, and
        // with it the pointers taken from it, before the next centre is built.
        scene_ = std::make_unique<Engine::Scene>();
        // Without a host event system the pointer keeps its earlier value, so it may be used only
        // after Build(true).
        if (hostEventSystem) hostEventSystem_ = &scene_->CreateObject("HostEvents").AddComponent<Engine::EventSystem>();
        root_ = &VokCenterBuilder::Build(*scene_);
        scene_->Initialise();
        scene_->Step();
    }
    // Dereferences the instance unchecked: valid only after Build, while the centre is alive.
    VokCenter& Centre() { return *VokCenter::Instance(); }
    // Counts the events that contain the text, so the type name alone, such as VokCenterOpen, is
    // enough to find an opening.
    int Count(const char* text) const {
        int n = 0;
        for (const auto& e : events_)
            if (e.find(text) != std::string::npos) ++n;
        return n;
    }

    // Owns every object of the test. The two raw pointers below point into it and die with it, at
    // the next Build or in TearDown.
    std::unique_ptr<Engine::Scene> scene_;
    Engine::GameObject* root_ = nullptr;
    Engine::EventSystem* hostEventSystem_ = nullptr;
    std::vector<std::string> events_;
    VokCenter::VokCenterEvent::Handle handle_ = 0;
};

// The complete text of the centre's own events, for the test that compares the whole sequence; the
// other tests look only for the type at the end.
constexpr const char* kOpenEvent = "Screen: vok_center - Element: main - Value: open - Type: VokCenterOpen";
constexpr const char* kCloseEvent = "Screen: vok_center - Element: main - Value: close - Type: VokCenterClose";

TEST_F(VokCenterTest, ASecondCentreRemovesItsOwnObject) {
    Build(false);
    VokCenter* first = VokCenter::Instance();
    // Taken before the second centre is built, so equal counts later show that its whole object
    // tree went, not just its component.
    const std::size_t objects = scene_->objectCount();
    VokCenterBuilder::Build(*scene_);  // its object is gone at the end of the frame
    scene_->Step();
    EXPECT_EQ(VokCenter::Instance(), first);
    EXPECT_EQ(scene_->objectCount(), objects);
    EXPECT_EQ(scene_->FindAll<VokCenter>().size(), 1u);
    ASSERT_NE(first->GetComponent<Dispatcher>(), nullptr);  // added at creation
    // The rejected centre must not leave its own dispatcher behind as the shared one.
    EXPECT_EQ(Dispatcher::Instance(), first->GetComponent<Dispatcher>());
}

TEST_F(VokCenterTest, TwoWrappersShowTheCentreOnceAndTheLastCloseHidesIt) {
    Build(false);
    EXPECT_FALSE(VokCenter::IsOpen());
    // The first panel shows the centre and raises its open event; the second only joins the list
    // of open wrappers.
    VokCenter::HelpCenter()->Open(5, Language::EN_US, "");
    VokCenter::TermsOfService()->Open(5, Language::EN_US, "");
    EXPECT_TRUE(VokCenter::IsOpen());
    EXPECT_EQ(Centre().ViewWrappers().size(), 2u);
    // The panel opened last is drawn on top.
    EXPECT_EQ(VokCenter::TermsOfService()->transform().GetSiblingIndex(),
              static_cast<int>(Centre()._container->transform().children().size()) - 1);

    // One wrapper is still listed, so the centre stays. Closing the last one hides it and raises
    // the single close event.
    VokCenter::HelpCenter()->Close();
    EXPECT_TRUE(VokCenter::IsOpen());
    VokCenter::TermsOfService()->Close();
    EXPECT_FALSE(VokCenter::IsOpen());
    // Between the centre's open and close, the panels announce what they show.
    EXPECT_EQ(events_,
              (std::vector<std::string>{
                  kOpenEvent, "Screen: vok_center - Element: view_help_center - Value: open - Type: Interaction",
                  "Screen: vok_center - Element: terms_view - Value: open - Type: Interaction", kCloseEvent}));
    // A close that matches no open changes nothing.
    VokCenter::DataManagement()->Close();
    EXPECT_EQ(events_.size(), 4u);
}

// Wrappers are listed once however often they open: four calls give two entries, so two closes
// empty the list. Counting openings instead would leave the centre lying over the host.
TEST_F(VokCenterTest, AWrapperOpenedTwiceIsClosedByOneClose) {
    Build(true);
    const int threshold = hostEventSystem_->pixelDragThreshold;
    // At this density a threshold of 10 would become 30, so finding the old value at the end shows
    // that it was restored and not merely left alone.
    Engine::Services::device().dpi = 480;
    for (int i = 0; i < 2; ++i) VokCenter::DataManagement()->Open(1, Language::EN_US, "");
    VokCenter::HelpCenter()->Open(1, Language::EN_US, "");
    VokCenter::HelpCenter()->Open(1, Language::EN_US, "");
    EXPECT_EQ(Centre().ViewWrappers().size(), 2u);
    VokCenter::DataManagement()->Close();
    EXPECT_TRUE(VokCenter::IsOpen());
    VokCenter::HelpCenter()->Close();
    // Nothing is left over the host: no overlay, the host's own drag threshold back.
    EXPECT_FALSE(VokCenter::IsOpen());
    EXPECT_FALSE(Centre()._container->activeSelf());
    EXPECT_EQ(hostEventSystem_->pixelDragThreshold, threshold);
    EXPECT_EQ(Count("VokCenterOpen"), 1);
    EXPECT_EQ(Count("VokCenterClose"), 1);
}

TEST_F(VokCenterTest, TheDragThresholdFollowsTheScreenDensityWhileOpen) {
    // The values fit threshold × dpi / 160, never below the host's own: 10 × 320 / 160 = 20 and 10
    // × 480 / 160 = 30, while 100 dpi would give 6 and an unknown density of 0 would give 0, so
    // both stay at 10. The huge density must end at INT_MAX, because converting a float beyond the
    // range of int is undefined.
    const std::pair<float, int> cases[] = {{320, 20}, {100, 10}, {0, 10}, {480, 30}, {1e30f, INT_MAX}};
    for (const auto& [dpi, expected] : cases) {
        SCOPED_TRACE(dpi);
        Build(true);
        // Fixed by hand so that the table does not depend on the event system's default.
        hostEventSystem_->pixelDragThreshold = 10;
        Engine::Services::device().dpi = dpi;
        VokCenter::HelpCenter()->Open(1, Language::EN_US, "");
        EXPECT_EQ(hostEventSystem_->pixelDragThreshold, expected);
        EXPECT_EQ(Centre().OriginalDragThreshold(), 10);
        VokCenter::HelpCenter()->Close();
        EXPECT_EQ(hostEventSystem_->pixelDragThreshold, 10);
    }
}

// If the second opening saved the threshold again, it would take 20 for the host's value, raise it
// to 40 and put back 20 at the close. User, language and name, however, are replaced together, so
// that the first user's name is not left beside the second user's id.
TEST_F(VokCenterTest, OpeningWhileOpenKeepsTheFirstThresholdAndStoresTheNewUser) {
    Build(true);
    hostEventSystem_->pixelDragThreshold = 10;
    Engine::Services::device().dpi = 320;
    VokCenter::HelpCenter()->Open(11, Language::DE, "anna");
    EXPECT_EQ(hostEventSystem_->pixelDragThreshold, 20);
    EXPECT_EQ(CentreLanguage::CurrentCultureName(), "de");
    EXPECT_EQ(VokCenterSettings::Username, "anna");
    VokCenter::TermsOfService()->Open(22, Language::PT_BR, "");
    EXPECT_EQ(hostEventSystem_->pixelDragThreshold, 20);  // not doubled again
    EXPECT_EQ(Centre().OriginalDragThreshold(), 10);
    EXPECT_EQ(VokCenterSettings::UserId, 22);
    EXPECT_EQ(VokCenterSettings::Language, Language::PT_BR);
    EXPECT_EQ(VokCenterSettings::Username, "");
    EXPECT_EQ(CentreLanguage::CurrentCultureName(), "pt-br");
    EXPECT_EQ(Count("VokCenterOpen"), 1);
}

TEST_F(VokCenterTest, OpeningSetsTheLanguageOfTheTextsAndOfTheHelpDesk) {
    Build(false);  // the host registered no string tables: the centre brings its own
    VokCenter::HelpCenter()->Open(3, Language::DE, "");
    EXPECT_EQ(Localisation::GetCurrentLanguage(), Language::DE);
    EXPECT_TRUE(Localisation::ContainsKey("ok"));
    // Compared with the key itself, since a lookup that falls back to its key would still return
    // some text.
    EXPECT_NE(Localisation::GetString("vok_help_center"), "vok_help_center");
    EXPECT_TRUE(VokCenterSettings::GetZendeskApiUrl().ends_with("/api/v2/help_center/de/"));
    VokCenter::HelpCenter()->Close();
    // TearDown does not touch the string tables, so this test drops what the opening loaded.
    Localisation::Dispose();
}

TEST_F(VokCenterTest, TheCanvasMatchesTheWidthOnlyOnAScreenNarrowerThanTall) {
    // A match of 0 follows the width and 1 the height. The square screen is the boundary: it is
    // not narrower than tall, so it gets 1.
    const std::tuple<int, int, float> cases[] = {{1080, 1920, 0.0f}, {1920, 1080, 1.0f}, {1000, 1000, 1.0f}};
    for (const auto& [width, height, match] : cases) {
        Build(false);
        // Changed after Build, so the match has to be worked out at the opening; a value kept from
        // the build would be that of the previous size.
        Engine::Services::device().SetScreenSize(width, height);
        VokCenter::HelpCenter()->Open(1, Language::EN_US, "");
        EXPECT_EQ(Centre()._containerScaler->matchWidthOrHeight, match) << width << "x" << height;
        EXPECT_EQ(VokCenter::MatchFor(width, height), match);
    }
}

TEST_F(VokCenterTest, TheCentresOwnEventSystemServesWhenSetOrWhenTheHostHasNone) {
    struct Case {
        bool host, useOwn, ownActive;
    };
    // The third case is the fallback: the setting says no, but without a host event system nothing
    // else could serve the panels, so the centre's own one is activated.
    for (const Case c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "host " << c.host << " useOwn " << c.useOwn);
        VokCenterSettings::SetUseEventSystem(c.useOwn);
        Build(c.host);
        VokCenter::HelpCenter()->Open(1, Language::EN_US, "");
        EXPECT_EQ(Centre()._eventSystem->gameObject().activeSelf(), c.ownActive);
        EXPECT_TRUE(VokCenter::IsOpen());
        if (c.ownActive) {
            // In the second case the host's event system exists too, yet the centre's own has to
            // be the current one.
            EXPECT_EQ(Engine::EventSystem::current(Centre().scene()), Centre()._eventSystem);
        }
        VokCenter::HelpCenter()->Close();
    }
}

TEST_F(VokCenterTest, WithNoEventSystemTheCentreStaysHiddenAndItsCloseIsSilent) {
    Build(false);
    // Has to come after Build, which supplies the event system, and before the opening, which
    // looks for one.
    Centre()._eventSystem = nullptr;  // a scene without the centre's own event system
    Engine::Services::device().dpi = 320;
    VokCenter::HelpCenter()->Open(1, Language::EN_US, "");
    EXPECT_TRUE(VokCenter::HelpCenter()->gameObject().activeSelf());
    EXPECT_EQ(Centre().ViewWrappers().size(), 1u);
    EXPECT_FALSE(VokCenter::IsOpen());
    VokCenter::HelpCenter()->Close();
    // The wrapper is shown and listed although the centre is not, so its close must not announce
    // the end of an opening that was never announced.
    EXPECT_EQ(Count("VokCenterOpen"), 0);
    EXPECT_EQ(Count("VokCenterClose"), 0);
}

TEST_F(VokCenterTest, TheCentreOutlivesASceneChangeUnlessTheSettingsSayOtherwise) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        VokCenterSettings::SetKeepAcrossScenes(keep);
        Build(true);
        scene_->ChangeScene();
        scene_->Step();
        EXPECT_EQ(VokCenter::Instance() != nullptr, keep);
        EXPECT_EQ(Dispatcher::InstanceExists(), keep);
        // The one left is the centre's own; without keeping, both it and the host's are gone.
        EXPECT_EQ(scene_->FindAll<Engine::EventSystem>().size(), keep ? 1u : 0u);  // the host's is gone
        if (keep) {
            VokCenter::HelpCenter()->Open(1, Language::EN_US, "");
            EXPECT_TRUE(VokCenter::IsOpen());  // its own event system took over
        }
    }
}

TEST_F(VokCenterTest, OrientationChangesRescaleTheCanvasOnlyWhenWatched) {
    for (bool watch : {true, false}) {
        SCOPED_TRACE(watch);
        VokCenterSettings::SetCheckForOrientation(watch);
        // The previous pass left the device in landscape, so portrait is set again before the
        // centre is built.
        Engine::Services::device().SetScreenSize(1080, 1920);
        Build(false);
        auto* manager = root_->GetComponent<OrientationManager>();
        EXPECT_EQ(manager->enabled(), watch);
        // Built before the screen turns, so the checks below also show that the rejected centre
        // does not stop the first one's watching.
        VokCenterBuilder::Build(*scene_);  // a second centre removes itself, and only itself
        scene_->Step();
        VokCenter::HelpCenter()->Open(1, Language::EN_US, "");
        EXPECT_EQ(Centre()._containerScaler->matchWidthOrHeight, 0.0f);
        // The device and the scene's input hold the size separately, so both are told; the step
        // then gives the manager a chance to notice. Unwatched, the canvas keeps the 0 from the
        // portrait opening.
        Engine::Services::device().SetScreenSize(1920, 1080);
        scene_->input().SetScreenSize({1920, 1080});
        scene_->Step();
        EXPECT_EQ(Centre()._containerScaler->matchWidthOrHeight, watch ? 1.0f : 0.0f);
        if (watch) {
            EXPECT_EQ(manager->LastOrientation(), Engine::ScreenOrientation::LandscapeLeft);
        }
    }
}

TEST_F(VokCenterTest, TheSampleButtonOpensTheHelpCentreForTheSampleUser) {
    Build(false);
    auto& host = scene_->CreateObject("HelpButton");
    auto& button = host.AddComponent<Engine::Button>();
    // The language is set before the step, so it is in place when the example starts up, and the
    // button is pressed only after that.
    host.AddComponent<HelpCenterButtonExample>()._language = Language::FI;
    scene_->Step();
    button.Press();
    EXPECT_TRUE(VokCenter::IsOpen());
    EXPECT_EQ(VokCenterSettings::UserId, HelpCenterButtonExample::kSampleUserId);
    EXPECT_EQ(VokCenterSettings::Language, Language::FI);
    EXPECT_EQ(VokCenter::Utils().GetLanguage("FI"), Language::FI);
}

TEST_F(VokCenterTest, InitWithoutACentreIsLoggedAndWithOneBindsThePrivacyManager) {
    {
        // The inner scope ends the capture before Build, so only messages from the call without a
        // centre are counted.
        CentreTests::LogCapture log;
        VokCenter::Init(nullptr);
        EXPECT_EQ(log.Count("VOK Center [-] - Init needs a centre"), 1);
    }
    Build(false);
    // The manager can be reached without the test calling Init again, but being bound does not
    // make it initialised.
    EXPECT_FALSE(VokCenter::Privacy()->IsInitialized());
}

TEST_F(VokCenterTest, TriggerEventWithoutSubscribersDoesNothing) {
    // The fixture's handler is the only one the test registers; an empty list at the end shows
    // that the removal took effect for the direct trigger and for the opening.
    VokCenter::RemoveOnInteraction(handle_);
    Build(false);
    EXPECT_NO_THROW(VokCenter::TriggerEvent(VokCenterEventArgs("Contact", VokCenterEventType::Interaction)));
    VokCenter::HelpCenter()->Open(1, Language::EN_US, "");
    EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace VokCenterTool
