/*
 * Exercises navigation between the help centre's views, and the way API views tie their requests
 * to models. Pushing a type reuses the view already held for it or makes a new one; popping shows
 * the view before it and keeps the popped one at the front of the order for later use, while
 * popping at the root closes the panel. Counting views record each show and hide, and ListView
 * leaves its futures open until a test answers them. Replies, key presses and destroyed views are
 * checked after a frame has run.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "centre/elements/PreloaderElement.h"
#include "centre/futures/Future.h"
#include "centre/helpcentre/NavBarElement.h"
#include "centre/navigation/ApiViewController.h"
#include "centre/navigation/NavigationController.h"
#include "tests/centre/support/FakeHelpDesk.h"
#include "tests/centre/support/HelpCentreScene.h"

namespace VokCenterTool {
namespace {

// A plain in-memory model. The id decides whether an API view has to fetch again, and the name
// turns up in the interaction event.
class TestModel : public IViewModel {
public:
    TestModel(std::int64_t id, std::string name) : id_(id), name_(std::move(name)) {}
    std::int64_t Id() const override { return id_; }
    void SetId(std::int64_t id) override { id_ = id; }
    const std::string& Name() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }
    const std::string& Description() const override { return description_; }
    void SetDescription(std::string d) override { description_ = std::move(d); }

private:
    std::int64_t id_;
    std::string name_, description_;
};

std::shared_ptr<IViewModel> Model(std::int64_t id, const char* name = "m") {
    return std::make_shared<TestModel>(id, name);
}

// Views that count how often they were shown and hidden.
struct CountingView : ViewController {
    int shown = 0, hidden = 0;
    void Show() override {
        ++shown;
        ViewController::Show();
    }
    void Hide() override {
        ++hidden;
        ViewController::Hide();
    }
};
// The views are separate types because navigation finds a view by its type; two pushes of one type
// would share a view. kTypeName becomes the name of the view's object.
struct ViewA : CountingView {
    static constexpr const char* kTypeName = "ViewA";
};
struct ViewB : CountingView {
    static constexpr const char* kTypeName = "ViewB";
};
struct ViewC : CountingView {
    static constexpr const char* kTypeName = "ViewC";
};

// An API view whose requests the test answers by hand.
struct ListView : ApiViewController<std::vector<std::string>> {
    static constexpr const char* kTypeName = "ListView";
    // Futures are shared, so a test can keep one and answer it after a newer request was made, or
    // after the view is gone.
    std::vector<std::shared_ptr<Future<std::vector<std::string>>>> requests;
    std::vector<std::string> built;
    int errors = 0;
    // Static so that it can still be read when the view has been destroyed. It is not reset
    // between tests, so compare it with an earlier reading and not with a fixed number.
    static inline int receivedTotal = 0;

protected:
    // Opens a request that stays pending until the test calls Assign or Fail on it.
    void PerformRequest() override {
        requests.push_back(Future<std::vector<std::string>>::Create());
        Listen(*requests.back());
    }
    void ReceivedContent(const std::vector<std::string>& content) override {
        ++receivedTotal;
        built = content;
        // Marks the content as belonging to the model the view holds at this moment. A later push
        // with the same id then makes no request, which is why a reply for an earlier model must
        // not get this far.
        SetCacheId(Model()->Id());
    }
    void ReceivedError(std::exception_ptr) override { ++errors; }
};

class NavigationControllerTest : public ::testing::Test {
protected:
    // Opening the panel brings its own view and preloader. Both are cleared, and the last frame
    // lets the destroyed view go, so a test's first push makes the root.
    void SetUp() override {
        centre_.Help().Open(7, Language::EN_US, "");
        centre_.Frames(1);
        // Start from an empty navigation: the opening's own main view goes.
        centre_.Navigation().ClearViewCache();
        centre_.Navigation().HidePreloader();
        centre_.Frames(1);
    }
    NavigationController& Nav() { return centre_.Navigation(); }
    // The last entry is the current view. Popped views wait at the front.
    std::vector<ViewController*> Order() { return Nav().Views(); }
    bool BackShown() { return Nav().NavBar()->BackButtonShown(); }
    bool PanelOpen() { return centre_.Help().gameObject().activeSelf(); }

    // Declared before centre_ so that it is built first and destroyed last; members go in reverse
    // order.
    FakeHelpDesk desk_;  // the opening asks for categories: none leaves the process
    CentreTests::HelpCentreScene centre_;
};

TEST_F(NavigationControllerTest, TheFirstPushMakesTheRootAndPopsWalkBackToClosing) {
    auto* a = Nav().Push<ViewA>(Model(1, "Alpha"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Nav().RootView(), a);
    EXPECT_FALSE(BackShown());
    EXPECT_EQ(a->gameObject().name(), "ViewA");
    // Views sit right after the navigation bar.
    EXPECT_EQ(a->transform().GetSiblingIndex(), Nav().NavBar()->transform().GetSiblingIndex() + 1);
    // The event takes its name from the model, in lower case: "Alpha" gives view_alpha.
    EXPECT_EQ(centre_.events.back(), "view_alpha/Interaction");

    auto* b = Nav().Push<ViewB>(Model(2));
    EXPECT_TRUE(BackShown());
    EXPECT_FALSE(a->gameObject().activeSelf());
    Nav().Pop();
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_FALSE(BackShown());
    EXPECT_TRUE(PanelOpen());
    // At the root there is nothing to go back to, so the same call closes the panel.
    Nav().Pop();
    EXPECT_FALSE(PanelOpen());
}

TEST_F(NavigationControllerTest, PopsMovePoppedViewsToTheFront) {
    auto* a = Nav().Push<ViewA>(Model(1));
    auto* b = Nav().Push<ViewB>(Model(2));
    auto* c = Nav().Push<ViewC>(Model(3));
    EXPECT_EQ(Order(), (std::vector<ViewController*>{a, b, c}));
    Nav().Pop();
    // The popped c moves from the end to the front, which leaves b last and so current. The next
    // pop does the same with b: {c, a, b} becomes {b, c, a}.
    EXPECT_EQ(Order(), (std::vector<ViewController*>{c, a, b}));
    EXPECT_TRUE(b->gameObject().activeSelf());
    Nav().Pop();
    EXPECT_EQ(Order(), (std::vector<ViewController*>{b, c, a}));
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(Nav().CurrentView(), a);
    // The previous view is simply the one before the last. Here that is c, a popped view, although
    // a is the root.
    EXPECT_EQ(Nav().PreviousView(), c);
}

TEST_F(NavigationControllerTest, PushingAHiddenTypeReusesItAndTheCurrentTypeIsShownAgainUnhidden) {
    auto* a = Nav().Push<ViewA>(Model(1));
    auto* b = Nav().Push<ViewB>(Model(2));
    EXPECT_EQ(Nav().Push<ViewA>(Model(3)), a);
    // The hidden a moves to the end and takes the new model; no second ViewA is made.
    EXPECT_EQ(Order(), (std::vector<ViewController*>{b, a}));
    EXPECT_EQ(Nav().ViewIndex<ViewA>(), 1);
    EXPECT_EQ(a->Model()->Id(), 3);
    const int hidden = a->hidden, shown = a->shown;
    EXPECT_EQ(Nav().Push<ViewA>(Model(4)), a);
    // Pushing the type that is already current shows it once more with the new model, without
    // hiding it in between.
    EXPECT_EQ(a->hidden, hidden);
    EXPECT_EQ(a->shown, shown + 1);
    EXPECT_EQ(a->Model()->Id(), 4);
    EXPECT_EQ(Order().size(), 2u);
    EXPECT_EQ(Nav().ViewIndex<ViewC>(), -1);
    EXPECT_FALSE(Nav().IsCurrentView<ViewC>());
    EXPECT_EQ(Nav().GetViewController<ViewC>(), nullptr);
    EXPECT_TRUE(Nav().IsCurrentView<ViewA>());
}

TEST_F(NavigationControllerTest, TheBackKeyGoesBackAndClosesThePanelAtTheRoot) {
    Nav().Push<ViewA>(Model(1));
    auto* b = Nav().Push<ViewB>(Model(2));
    centre_.scene->input().PressBack();
    // The press is acted on while a frame runs, so each one needs a frame of its own.
    centre_.Frames(1);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(PanelOpen());
    centre_.scene->input().PressBack();
    centre_.Frames(1);
    EXPECT_FALSE(PanelOpen());
}

TEST_F(NavigationControllerTest, SetRootViewMakesBackCloseFromThere) {
    Nav().Push<ViewA>(Model(1));
    auto* b = Nav().Push<ViewB>(Model(2));
    EXPECT_TRUE(BackShown());
    Nav().SetRootView(b);
    // The back button follows the root at once. ViewA is still held below b, but Pop no longer
    // goes back to it.
    EXPECT_FALSE(BackShown());
    Nav().Pop();
    EXPECT_FALSE(PanelOpen());
}

TEST_F(NavigationControllerTest, ClearingTheCacheDestroysEveryViewAndTheNextPushMakesANewRoot) {
    auto* a = Nav().Push<ViewA>(Model(1));
    Nav().Push<ViewB>(Model(2));
    Nav().ClearViewCache();
    // The order is empty as soon as the cache is cleared, while the objects themselves are looked
    // for only after a frame.
    EXPECT_TRUE(Order().empty());
    EXPECT_EQ(Nav().CurrentView(), nullptr);
    centre_.Frames(1);
    auto* fresh = Nav().Push<ViewB>(Model(3));
    EXPECT_EQ(Nav().RootView(), fresh);
    EXPECT_FALSE(BackShown());
    EXPECT_EQ(centre_.scene->FindAll<ViewA>().size(), 0u);
    (void)a;
}

TEST_F(NavigationControllerTest, AnApiViewFetchesOnlyForAModelItDoesNotHold) {
    auto* list = Nav().Push<ListView>(Model(5, "Billing"));
    ASSERT_EQ(list->requests.size(), 1u);
    auto& preloader = *Nav().Preloader();
    EXPECT_TRUE(preloader.gameObject().activeSelf());
    list->requests[0]->Assign({"one", "two"});
    // The reply is checked after a frame, not straight after Assign. Until then the preloader
    // covers the wait.
    centre_.Frames(1);
    EXPECT_EQ(list->built, (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(preloader.gameObject().activeSelf());
    EXPECT_TRUE(list->IsContentCached());

    Nav().Push<ListView>(Model(5, "Billing"));  // same model: no request
    EXPECT_EQ(list->requests.size(), 1u);
    Nav().Push<ListView>(Model(6, "Other"));  // current view, other model: fetched again
    EXPECT_EQ(list->requests.size(), 2u);
    list->requests[1]->Fail(std::runtime_error("offline"));
    centre_.Frames(1);
    // A failed request builds nothing, and the preloader stays up to show the error.
    EXPECT_EQ(list->errors, 1);
    EXPECT_EQ(preloader.CurrentState(), PreloaderState::Error);
    EXPECT_TRUE(preloader.gameObject().activeSelf());
}

TEST_F(NavigationControllerTest, AReplyForAnEarlierRequestOrADestroyedViewIsDropped) {
    auto* list = Nav().Push<ListView>(Model(5));
    Nav().Push<ListView>(Model(6));
    ASSERT_EQ(list->requests.size(), 2u);
    list->requests[1]->Assign({"six"});
    // The newer request is answered first, then the older one. If the late reply were taken, the
    // view would show "five" while its cache id said 6, and pushing model 6 again would not
    // correct it.
    list->requests[0]->Assign({"five"});  // late answer for the model the user left
    centre_.Frames(1);
    EXPECT_EQ(list->built, (std::vector<std::string>{"six"}));
    EXPECT_EQ(list->CacheId(), 6);

    Nav().Push<ListView>(Model(7));
    // Copies the shared pointer, because the view's own list of requests is destroyed with the
    // view.
    auto late = list->requests.back();
    Nav().ClearViewCache();
    centre_.Frames(1);  // the view is gone
    // Read after the view is gone and before the reply, so a rise in the count could come only
    // from that reply.
    const int received = ListView::receivedTotal;
    late->Assign({"seven"});
    centre_.Frames(1);  // and its reply reaches nothing
    EXPECT_EQ(ListView::receivedTotal, received);
    EXPECT_TRUE(centre_.scene->FindAll<ListView>().empty());
}

}  // namespace
}  // namespace VokCenterTool
