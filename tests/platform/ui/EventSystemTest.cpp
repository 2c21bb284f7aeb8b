/*
 * Feeds pointer states to a scene frame by frame and checks which objects get which events, and in
 * what order. A test places elements on the fixture's canvas, attaches recorders that append to
 * one shared log, starts the scene and then moves the pointer, with one scene step for each state.
 * Hit testing, drag detection, stacking order and canvas scale are all judged by what ends up in
 * that log or in click counters. The tests of Click press an object directly instead, and read the
 * captured warnings to learn why a press was refused.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Scene.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/log/ScopedLogSink.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/handlers/IBeginDragHandler.h"
#include "platform/engine/ui/handlers/IDragHandler.h"
#include "platform/engine/ui/handlers/IEndDragHandler.h"
#include "platform/engine/ui/handlers/IPointerClickHandler.h"
#include "platform/engine/ui/handlers/IPointerDownHandler.h"
#include "platform/engine/ui/handlers/IPointerUpHandler.h"
#include "tests/support/CaseName.h"

using namespace Engine;

namespace {

// Writes every event it gets as "<object>:<event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // The log is held by reference so that recorders on different objects write into one sequence,
    // which makes the order between objects visible.
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(const PointerEventData&) override { Add("down"); }
    void OnPointerUp(const PointerEventData&) override { Add("up"); }
    void OnPointerClick(const PointerEventData&) override { Add("click"); }
    void OnBeginDrag(const PointerEventData&) override { Add("begin"); }
    // Each drag event overwrites the delta, so a test must read it before the next frame moves the
    // pointer.
    void OnDrag(const PointerEventData& d) override { Add("drag"), lastDelta = d.delta; }
    void OnEndDrag(const PointerEventData&) override { Add("end"); }
    Vector2 lastDelta;

private:
    void Add(const char* what) { log_.push_back(gameObject().name() + ":" + what); }
    std::vector<std::string>& log_;
};

// Only clicks, so a press on it has no down handler of its own.
class ClickOnly : public Component, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

// A portrait screen of 1080 x 1920 pixels, one canvas at scale 1 and an event system.
struct UiFixture : ::testing::Test {
    // Must stay the first member: the ones below create their objects in it while they are being
    // initialised, before the constructor's body runs.
    Scene scene;
    GameObject& canvasObj = scene.CreateObject("Canvas");
    Canvas& canvas = canvasObj.AddComponent<Canvas>();
    GameObject& esObj = scene.CreateObject("EventSystem");
    EventSystem& events = esObj.AddComponent<EventSystem>();
    std::vector<std::string> log;

    UiFixture() {
        // This size equals the scaler's default reference resolution, so canvas units and pixels
        // coincide until a test sets another size.
        scene.input().SetScreenSize({1080, 1920});
        canvasObj.AddComponent<RectTransform>();
        canvasObj.AddComponent<CanvasScaler>();
    }

    // An element centred at `centre` (canvas units from the bottom-left) with an Image.
    GameObject& Element(const char* name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent ? parent : &canvasObj);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        // Under a parent the anchors move to the parent's centre, so `centre` becomes an offset
        // from there and {0, 0} puts a child in the middle.
        if (parent) rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        o.AddComponent<Image>();
        return o;
    }
    Recorder& Record(GameObject& o) { return o.AddComponent<Recorder>(log); }

    // Call this once the elements are in place. The extra step runs a frame before any press, so
    // that the first press arrives as a change.
    void Start() {
        scene.Initialise();
        scene.Step();
    }
    // One call is one frame. Repeating it with `down` still true therefore means a held pointer,
    // not a second press.
    void Pointer(bool down, Vector2 at) {
        scene.input().SetPointer(down, at);
        scene.Step();
    }
    void Tap(Vector2 at) {
        Pointer(true, at);
        Pointer(false, at);
    }
};

// The move of (5, 2) is about 5.4 pixels, under the default threshold, so the held frame adds
// nothing to the log and the release still counts as a click.
TEST_F(UiFixture, PressAndReleaseOnAnElementGiveDownUpClickInOrder) {
    Record(Element("a", {540, 960}, {200, 100}));
    Start();
    Pointer(true, {540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"a:down"}));
    Pointer(true, {545, 962});  // held, a little movement
    Pointer(false, {545, 962});
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:up", "a:click"}));
}

// Movement from the press position, against the default threshold of 10 pixels.
struct ThresholdCase {
    float dx, dy;
    bool click;
};
class DragThreshold : public UiFixture, public ::testing::WithParamInterface<ThresholdCase> {};

// The move and the release share one position, so the release frame adds no second drag event. A
// drag's first frame gives both begin and drag, and on release up comes before end, with no click.
TEST_P(DragThreshold, OnlyMovementPastTheThresholdBecomesADrag) {
    const ThresholdCase c = GetParam();
    Record(Element("a", {540, 960}, {400, 400}));
    Start();
    Pointer(true, {540, 960});
    Pointer(true, {540 + c.dx, 960 + c.dy});
    Pointer(false, {540 + c.dx, 960 + c.dy});
    if (c.click)
        EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:up", "a:click"}));
    else
        EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:begin", "a:drag", "a:up", "a:end"}));
}

// The threshold is a straight-line distance and must be exceeded: (6, 8) is exactly 10 and still a
// click, while (8, 7) is about 10.6 and drags although neither axis reaches 10.
INSTANTIATE_TEST_SUITE_P(Moves, DragThreshold,
                         ::testing::Values(ThresholdCase{0, 0, true}, ThresholdCase{9, 0, true},
                                           ThresholdCase{6, 8, true}, ThresholdCase{0, -10, true},
                                           ThresholdCase{8, 7, false}, ThresholdCase{0, 11, false},
                                           ThresholdCase{-40, 0, false}),
                         [](const ::testing::TestParamInfo<ThresholdCase>& info) {
                             const ThresholdCase& c = info.param;
                             // Test names within a suite must be unique. The cast to int loses
                             // nothing while the moves are whole numbers; two moves differing only
                             // in a fraction would share a name.
                             return RingtowerTest::CaseName("by " + std::to_string(static_cast<int>(c.dx)) + " " +
                                                            std::to_string(static_cast<int>(c.dy)) +
                                                            (c.click ? " click" : " drag"));
                         });

TEST_F(UiFixture, ADragThatReturnsToThePressPointStillGivesNoClick) {
    auto& r = Record(Element("a", {540, 960}, {400, 400}));
    Start();
    Pointer(true, {540, 960});
    Pointer(true, {600, 960});
    // The delta is the movement since the last frame, not since the press: 600 - 540 = 60 here,
    // then 540 - 600 = -60 on the way back. Once begun, the drag lasts until release, even with
    // the pointer back at its start.
    EXPECT_FLOAT_EQ(r.lastDelta.x, 60);
    Pointer(true, {540, 960});
    EXPECT_FLOAT_EQ(r.lastDelta.x, -60);
    Pointer(false, {540, 960});
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:click"), 0);
    EXPECT_EQ(log.back(), "a:end");
}

TEST_F(UiFixture, AThresholdSetOnTheSystemIsUsed) {
    events.pixelDragThreshold = 20;
    Record(Element("a", {540, 960}, {400, 400}));
    Start();
    Pointer(true, {540, 960});
    // 15 pixels would be a drag at the default threshold of 10 but stays a click under 20.
    Pointer(false, {555, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:up", "a:click"}));
}

TEST_F(UiFixture, ReleasingOverAnotherElementGivesUpToThePressedOneAndNoClick) {
    Record(Element("a", {300, 960}, {200, 200}));
    Record(Element("b", {800, 960}, {200, 200}));
    Start();
    events.pixelDragThreshold = 10000;  // keep it a press, not a drag
    Pointer(true, {300, 960});
    Pointer(false, {800, 960});
    // The element under the release hears nothing at all: up follows the press, and a click needs
    // both on the same element.
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:up"}));
}

TEST_F(UiFixture, TheLaterSiblingIsOnTopAndSiblingOrderCanChangeThat) {
    GameObject& below = Element("below", {540, 960}, {400, 400});
    GameObject& above = Element("above", {540, 960}, {400, 400});
    Record(below);
    Record(above);
    Start();
    Tap({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"above:down", "above:up", "above:click"}));
    log.clear();
    // Reordering in a running scene must count from the very next press, with no further setup.
    below.transform().SetAsLastSibling();
    Tap({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"below:down", "below:up", "below:click"}));
}

// Around x = 540 the child spans 490 to 590, the cover 515 to 565 and the panel 240 to 840, so the
// taps at 580, 540 and 740 each have a different topmost element.
TEST_F(UiFixture, ADeeperChildIsOnTopOfALaterSiblingsParentOnlyIfItComesLater) {
    GameObject& panel = Element("panel", {540, 960}, {600, 600});
    GameObject& child = Element("child", {0, 0}, {100, 100}, &panel);
    GameObject& cover = Element("cover", {540, 960}, {50, 50});
    Record(panel);
    Record(child);
    Record(cover);
    Start();
    Tap({540 + 40, 960});  // inside the child, outside the cover
    EXPECT_EQ(log.front(), "child:down");
    log.clear();
    Tap({540, 960});  // the cover, a later sibling of the panel, draws over the child
    EXPECT_EQ(log.front(), "cover:down");
    log.clear();
    Tap({540 + 200, 960});  // only the panel
    EXPECT_EQ(log.front(), "panel:down");
}

TEST_F(UiFixture, AHigherSortingOrderCanvasIsOnTop) {
    GameObject& popupCanvasObj = scene.CreateObject("Popups");
    popupCanvasObj.AddComponent<Canvas>().sortingOrder = 5;
    popupCanvasObj.AddComponent<RectTransform>();
    popupCanvasObj.AddComponent<CanvasScaler>();
    GameObject& popup = Element("popup", {540, 960}, {300, 300}, &popupCanvasObj);
    // Element anchored this to its parent's centre, where an offset of {540, 960} would land in
    // the screen's top-right corner. Anchoring to the bottom-left brings it back to the middle.
    popup.GetComponent<RectTransform>()->anchorMin = popup.GetComponent<RectTransform>()->anchorMax = {0, 0};
    Record(popup);
    // Created after the pop-up canvas, but on the default order 0 below it.
    Record(Element("game", {540, 960}, {300, 300}));
    Start();
    Tap({540, 960});
    EXPECT_EQ(log.front(), "popup:down");
}

// Three elements lie over the lowest one, each out of play for its own reason: an inactive object,
// an image that is no raycast target and a disabled image.
TEST_F(UiFixture, HiddenAndNonTargetElementsLetThePointerThrough) {
    Record(Element("below", {540, 960}, {400, 400}));
    GameObject& hidden = Element("hidden", {540, 960}, {400, 400});
    Record(hidden);
    GameObject& glass = Element("glass", {540, 960}, {400, 400});
    glass.GetComponent<Image>()->raycastTarget = false;
    Record(glass);
    GameObject& disabled = Element("disabled", {540, 960}, {400, 400});
    disabled.GetComponent<Image>()->SetEnabled(false);
    Record(disabled);
    hidden.SetActive(false);
    Start();
    Tap({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"below:down", "below:up", "below:click"}));
}

TEST_F(UiFixture, ChildrenOfAHiddenParentGetNothing) {
    GameObject& popup = Element("popup", {540, 960}, {400, 400});
    GameObject& button = Element("button", {0, 0}, {100, 100}, &popup);
    Record(button);
    // The button itself stays active; only its parent is hidden.
    popup.SetActive(false);
    Start();
    Tap({540, 960});
    EXPECT_TRUE(log.empty());
}

TEST_F(UiFixture, AHandlerOnAnAncestorTakesEventsOfItsChildren) {
    GameObject& buttonObj = Element("button", {540, 960}, {300, 120});
    auto& button = buttonObj.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    GameObject& label = scene.CreateObject("label", &buttonObj);
    label.AddComponent<RectTransform>().Stretch();
    label.AddComponent<Text>().SetText("继续");
    Start();
    // The label covers the button and is what the pointer hits, yet it has no handler, so the
    // click goes up to the Button on its parent.
    EXPECT_EQ(events.RaycastAt({540, 960}), &label);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, ANonInteractableButtonBlocksButDoesNothing) {
    auto& below = Element("below", {540, 960}, {400, 400}).AddComponent<ClickOnly>();
    auto& button = Element("button", {540, 960}, {300, 120}).AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // The button still takes the press and drops it, so nothing lying under it is clicked either.
    // A disabled component behaves differently, as the next test shows.
    button.interactable = false;
    Start();
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(below.clicks, 0);
    button.interactable = true;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, ADisabledButtonComponentHandsTheClickToItsAncestor) {
    GameObject& panel = Element("panel", {540, 960}, {600, 600});
    auto& panelClicks = panel.AddComponent<ClickOnly>();
    auto& button = Element("button", {0, 0}, {200, 200}, &panel).AddComponent<Button>();
    // Disabling the component leaves the button's image as the hit target but takes its handler
    // out of the search, which then goes on to the panel.
    button.SetEnabled(false);
    Start();
    Tap({540, 960});
    EXPECT_EQ(panelClicks.clicks, 1);
}

TEST_F(UiFixture, OneHeldPressIsOnePress) {
    Record(Element("play", {540, 960}, {1080, 1920}));
    Start();
    Pointer(true, {540, 960});
    for (int i = 0; i < 30; ++i) Pointer(true, {540, 960});
    Pointer(false, {540, 960});
    EXPECT_EQ(std::count(log.begin(), log.end(), "play:down"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "play:click"), 1);
}

TEST_F(UiFixture, AnElementDestroyedWhileHeldIsForgotten) {
    GameObject& a = Element("a", {540, 960}, {200, 200});
    Record(a);
    Start();
    Pointer(true, {540, 960});
    scene.Destroy(a);  // gone at the end of the next frame
    // The object still exists during this frame and is removed at its end, so the release below
    // comes when the event system's pressed element is already gone.
    Pointer(true, {540, 960});
    Pointer(false, {560, 960});  // would be a drag, an up and an end on a live element
    EXPECT_EQ(log, (std::vector<std::string>{"a:down"}));
}

// A second scene (a panel with a canvas and an event system of its own) neither takes this
// scene's input nor shows among its canvases.
TEST_F(UiFixture, EachSceneHasItsOwnCanvasesAndCurrentEventSystem) {
    Record(Element("a", {540, 960}, {200, 200}));
    Start();
    // The panel is initialised but never stepped; its mere existence must not change which
    // canvases or event system the first scene finds.
    Scene panel;
    panel.input().SetScreenSize({1080, 1920});
    Canvas& panelCanvas = panel.CreateObject("Canvas").AddComponent<Canvas>();
    EventSystem& panelEvents = panel.CreateObject("EventSystem").AddComponent<EventSystem>();
    panel.Initialise();

    EXPECT_EQ(EventSystem::current(scene), &events);
    EXPECT_EQ(EventSystem::current(panel), &panelEvents);
    EXPECT_EQ(Canvas::All(scene), std::vector<Canvas*>{&canvas});
    EXPECT_EQ(Canvas::All(panel), std::vector<Canvas*>{&panelCanvas});
    Tap({540, 960});
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:click"), 1);
}

// The system added last becomes the current one, and switching its object off hands the role back
// to the first. If both read the input, one tap would count two clicks.
TEST_F(UiFixture, OnlyTheCurrentEventSystemReadsInput) {
    Record(Element("a", {540, 960}, {200, 200}));
    GameObject& second = scene.CreateObject("EventSystem2");
    auto& other = second.AddComponent<EventSystem>();
    Start();
    EXPECT_EQ(EventSystem::current(scene), &other);
    Tap({540, 960});
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:click"), 1);
    second.SetActive(false);
    EXPECT_EQ(EventSystem::current(scene), &events);
    Tap({540, 960});
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:click"), 2);
}

// Captures warnings so the refusal reasons can be checked.
struct ClickFixture : UiFixture {
    // Declared before the sink, whose callback appends here, so that it is still alive for as long
    // as the sink can be called.
    std::vector<std::string> warnings;
    ScopedLogSink sink{[this](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    }};
};

TEST_F(ClickFixture, ClickPressesAnElementThroughTheSamePath) {
    GameObject& buttonObj = Element("button", {540, 400}, {300, 120});
    Record(buttonObj);
    auto& button = buttonObj.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Start();
    // No Step follows: Click delivers down, up and click before it returns.
    EXPECT_TRUE(events.Click(buttonObj));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"button:down", "button:up", "button:click"}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ClickFixture, ClickRefusesWhatAPlayerCouldNotPress) {
    // The listener keeps a reference to the counter, so each counter must stay in scope for as
    // long as its button can be clicked.
    auto onClick = [](GameObject& o, int& n) { o.AddComponent<Button>().onClick.AddListener([&n] { ++n; }); };
    int hiddenClicks = 0, coveredClicks = 0, lockedClicks = 0, offClicks = 0, coverClicks = 0;

    GameObject& hidden = Element("hidden", {200, 200}, {100, 100});
    onClick(hidden, hiddenClicks);
    hidden.SetActive(false);

    GameObject& covered = Element("covered", {540, 960}, {100, 100});
    onClick(covered, coveredClicks);
    GameObject& cover = Element("cover", {540, 960}, {400, 400});
    onClick(cover, coverClicks);

    GameObject& locked = Element("locked", {800, 1500}, {100, 100});
    onClick(locked, lockedClicks);
    locked.GetComponent<Button>()->interactable = false;

    // Its left edge is at 1620 - 540 = 1080, exactly the screen's right edge, so no part of it
    // shows.
    GameObject& offScreen = Element("offScreen", {1080 + 540, 960}, {1080, 1920});  // the next page of a strip
    onClick(offScreen, offClicks);

    // It has an image and can be hit, but neither it nor its canvas handles clicks.
    GameObject& plain = Element("plain", {100, 1800}, {50, 50});
    Start();

    EXPECT_FALSE(events.Click(hidden));
    EXPECT_FALSE(events.Click(covered));
    EXPECT_FALSE(events.Click(locked));
    EXPECT_FALSE(events.Click(offScreen));
    EXPECT_FALSE(events.Click(plain));
    // The cover's counter is in the sum too: a refused press on the covered element must not land
    // on what covers it.
    EXPECT_EQ(hiddenClicks + coveredClicks + lockedClicks + offClicks + coverClicks, 0);
    // One warning per refusal, in the order of the calls above, which is what the indexes below
    // rely on.
    ASSERT_EQ(warnings.size(), 5u);
    EXPECT_NE(warnings[0].find("hidden"), std::string::npos);
    EXPECT_NE(warnings[1].find("covered by 'cover'"), std::string::npos);
    EXPECT_NE(warnings[2].find("not interactable"), std::string::npos);
    EXPECT_NE(warnings[3].find("off screen"), std::string::npos);
    EXPECT_NE(warnings[4].find("takes clicks"), std::string::npos);

    EXPECT_TRUE(events.Click(cover));
    EXPECT_EQ(coverClicks, 1);
}

TEST_F(ClickFixture, ClickOnAChildReachesTheClickHandlerAbove) {
    GameObject& buttonObj = Element("button", {540, 960}, {300, 120});
    auto& clicks = buttonObj.AddComponent<ClickOnly>();
    GameObject& icon = Element("icon", {0, 0}, {50, 50}, &buttonObj);
    Start();
    // The icon has no handler of its own; Click accepts it because its parent has one.
    EXPECT_TRUE(events.Click(icon));
    EXPECT_EQ(clicks.clicks, 1);
}

TEST_F(UiFixture, PointerPositionsAreMappedThroughTheCanvasScale) {
    // Half the reference resolution: one canvas unit is half a pixel.
    scene.input().SetScreenSize({540, 960});
    Record(Element("corner", {980, 1820}, {200, 200}));  // canvas units near the top-right
    Start();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    // Dividing by the scale of 0.5 gives (980, 1820), the element's centre.
    Tap({490, 910});
    EXPECT_EQ(log.front(), "corner:down");
    log.clear();
    // 430 pixels are 860 canvas units, left of the element's edge at 980 - 100 = 880.
    Tap({980 * 0.5f - 60, 1820 * 0.5f});  // 120 canvas units left of the centre: outside
    EXPECT_TRUE(log.empty());
}

TEST_F(UiFixture, AScaledElementTakesPointsInsideItsScaledRectangle) {
    GameObject& big = Element("big", {540, 960}, {100, 100});
    big.transform().localScale = {2, 2, 1};
    Record(big);
    GameObject& flat = Element("flat", {540, 300}, {100, 100});
    flat.transform().localScale = {0, 0, 1};  // scaled to nothing, as a hidden pop-up animation leaves it
    Record(flat);
    Start();
    // Doubled, the element reaches 100 units from its centre, so 90 is inside; unscaled it would
    // reach only 50.
    Tap({540 + 90, 960});
    EXPECT_EQ(log.front(), "big:down");
    log.clear();
    // Even the exact centre must miss, since a zero scale leaves no area and no way to map a point
    // back into the element.
    Tap({540, 300});
    EXPECT_TRUE(log.empty());
}

}  // namespace
