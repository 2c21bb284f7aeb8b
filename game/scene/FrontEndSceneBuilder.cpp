/*
 * Builds the front end of the scene in one pass: managers, the four-page strip with its bottom
 * bar, the pop-ups, the pause button and the loading cover. FrontEndBuild runs its steps in a
 * fixed order, because each step stores pointers in members that later steps dereference without a
 * check, and because creation order also sets run and draw order. The last step hands those
 * pointers to the managers of other concerns, skipping the ones it can't find. The builder itself
 * is temporary; what remains are the scene's objects and the links between their components. The
 * animation clips and the shop item's template are made by free functions before it.
 */
#include "game/scene/FrontEndSceneBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "game/core/flow/GameFlow.h"
#include "game/core/gems/GemManager.h"
#include "game/core/powerups/PowerUpBase.h"
#include "game/core/sequences/LevelLoseSequence.h"
#include "game/core/sequences/LevelWinSequence.h"
#include "game/frontend/ads/AdManagerFacade.h"
#include "game/frontend/chests/Btn_ChestBuy.h"
#include "game/frontend/chests/Btn_ChestClaim.h"
#include "game/frontend/chests/Btn_ChestLevelUnlock.h"
#include "game/frontend/chests/Chests.h"
#include "game/frontend/chests/Chests_LevelUnlocks.h"
#include "game/frontend/chests/Chests_Manager.h"
#include "game/frontend/chests/Chests_Opening.h"
#include "game/frontend/continue/Btn_ExtraLife.h"
#include "game/frontend/continue/TryAgainPopup.h"
#include "game/frontend/continue/WinPopup.h"
#include "game/frontend/rating/RateGamePopup.h"
#include "game/frontend/rating/RatingManager.h"
#include "game/frontend/rating/RatingStar.h"
#include "game/frontend/save/PlayerStats.h"
#include "game/frontend/screens/Btn_FrontEndNavigation.h"
#include "game/frontend/screens/Btn_Pause.h"
#include "game/frontend/screens/Btn_Play.h"
#include "game/frontend/screens/PauseMenu.h"
#include "game/frontend/screens/ScreenManager.h"
#include "game/frontend/screens/StartScreen.h"
#include "game/frontend/shop/BoostPopup.h"
#include "game/frontend/shop/Btn_BuyGems.h"
#include "game/frontend/shop/ShopItem.h"
#include "game/frontend/shop/ShopManager.h"
#include "game/frontend/tutorial/TutorialManager.h"
#include "game/frontend/widgets/Btn_CrossPromo.h"
#include "game/frontend/widgets/Btn_DataManagement.h"
#include "game/frontend/widgets/DebugSettings.h"
#include "game/frontend/widgets/NonDrawingGraphic.h"
#include "game/scene/UiBuilder.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/render/AnimationClip.h"
#include "platform/engine/render/AnimationPlayer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Vector2;

// The front end's scene values.
constexpr int kPageCount = 4;
// Feeds both the chest manager's price and the number on the buy button, so the two start out
// equal.
constexpr int kChestPrice = 200;
// Levels in ascending order. The first one, 3, is also written out in the start page's unlock
// label, so change both together.
const std::vector<int> kChestMilestones{3, 6, 10, 15, 20, 30, 40, 50};
// Seconds without a shot before the hint; overrides the tutorial manager's own default.
constexpr float kTutorialDelay = 3;
// Handed to GameFlow in Wire; without a GameFlow it has no effect.
constexpr float kButtonAnimWait = 0.5f;
constexpr const char* kCrossPromoLink =
    "https://play.example.com/store/apps/details?id=com.example.nextgame&referrer=ringtower";

// Palette.
constexpr Color kInk = UiBuilder::kInk;
constexpr Color kPanel{1, 1, 1, 0.96f};
constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kGreen{0.25f, 0.78f, 0.42f, 1};
constexpr Color kBlue{0.22f, 0.55f, 0.95f, 1};
constexpr Color kOrange{1.0f, 0.62f, 0.18f, 1};
constexpr Color kRed{0.92f, 0.26f, 0.30f, 1};
constexpr Color kGold{1.0f, 0.82f, 0.22f, 1};
constexpr Color kGrey{0.55f, 0.57f, 0.62f, 1};
constexpr Color kBar{0.10f, 0.11f, 0.17f, 0.92f};

// Returns the first component of the type in the scene, or null when there is none, so callers
// test the result. With several of a type the rest are ignored; code that must reach them all uses
// FindAll itself.
template <class T>
T* FindOne(const Engine::Scene& scene) {
    auto all = scene.FindAll<T>();
    return all.empty() ? nullptr : all.front();
}

// The movement fits into the first 0.5 s and the chest then rests until 1.2 s. Each curve ends on
// the value it began with, so a repeat starts without a jump.
std::shared_ptr<Engine::AnimationClip> ShakeClip() {
    auto clip = std::make_shared<Engine::AnimationClip>("ChestShake", 1.2f, true);
    // Swings about x = 0, which is also the x at which BuildStartPage places the start chest. A
    // chest moved sideways would need its curve, and the one in StillClip, moved with it.
    clip->SetCurve(
        "", Engine::AnimatedProperty::LocalPositionX,
        Engine::AnimationCurve{{0, 0}, {0.1f, -14}, {0.2f, 14}, {0.3f, -10}, {0.4f, 10}, {0.5f, 0}, {1.2f, 0}});
    // Swells to 1.08 at 0.25 s, the middle of the shake. The Y curve has the same keys, so the
    // picture keeps its proportions.
    clip->SetCurve("", Engine::AnimatedProperty::LocalScaleX,
                   Engine::AnimationCurve{{0, 1}, {0.25f, 1.08f}, {0.5f, 1}, {1.2f, 1}});
    clip->SetCurve("", Engine::AnimatedProperty::LocalScaleY,
                   Engine::AnimationCurve{{0, 1}, {0.25f, 1.08f}, {0.5f, 1}, {1.2f, 1}});
    return clip;
}

// Holds the three properties that ShakeClip animates at their resting values: x 0 and scale 1.
// Playing it after the shake puts the chest back wherever the shake was cut off. A property added
// to ShakeClip needs its resting value here too, or it would keep its last shaken value.
std::shared_ptr<Engine::AnimationClip> StillClip() {
    auto clip = std::make_shared<Engine::AnimationClip>("ChestStill", 0.1f, false);
    clip->SetCurve("", Engine::AnimatedProperty::LocalPositionX, Engine::AnimationCurve::Constant(0, 0.1f, 0));
    clip->SetCurve("", Engine::AnimatedProperty::LocalScaleX, Engine::AnimationCurve::Constant(0, 0.1f, 1));
    clip->SetCurve("", Engine::AnimatedProperty::LocalScaleY, Engine::AnimationCurve::Constant(0, 0.1f, 1));
    return clip;
}

// Fades alpha from 1 to 0.15 at 0.4 s and back to 1 at 0.8 s, so the loop closes smoothly and the
// dot never vanishes completely.
std::shared_ptr<Engine::AnimationClip> BlinkClip() {
    auto clip = std::make_shared<Engine::AnimationClip>("NewSkinBlink", 0.8f, true);
    clip->SetCurve("", Engine::AnimatedProperty::ColorA, Engine::AnimationCurve{{0, 1}, {0.4f, 0.15f}, {0.8f, 1}});
    return clip;
}

// The template of one shop item: a slot with the skin's icon, a tick, a lock and a badge.
std::shared_ptr<const Engine::Template> ShopItemTemplate(Engine::Scene& scene) {
    // The function keeps a reference to the scene, so the scene has to outlive the template.
    return std::make_shared<Engine::Template>("ShopItem", [&scene](GameObject& root) {
        UiBuilder ui{scene};
        auto& rt = root.AddComponent<Engine::RectTransform>();
        rt.sizeDelta = {280, 280};
        rt.pivot = {0, 1};  // the grid places its cells by their top-left corners
        // The slot's own image stays a raycast target while the pictures laid over it are switched
        // off as targets. A touch on the icon, lock, tick or badge therefore goes through to the
        // slot, where the ShopItem button sits.
        ui.Img(root, Color{0.93f, 0.94f, 0.97f, 1}, "ui/shop_slot");
        auto& item = root.AddComponent<ShopItem>();
        GameObject& icon = ui.Box("Icon", &root, {0, 0}, {200, 200});
        // No picture is named here because it depends on the colour scheme that the item is later
        // set up with.
        item.ballIconImage = &ui.Img(icon, Color::White());
        item.ballIconImage->raycastTarget = false;
        // The lock stays visible while the tick and the badge are hidden below. That matches the
        // defaults of ShopItem, where IsUnlocked and IsActive are false, so a fresh item looks
        // right before its state is loaded.
        GameObject& lock = ui.Fill("Lock", &root);
        ui.Img(lock, Color{0.1f, 0.1f, 0.14f, 0.65f}, "ui/lock").raycastTarget = false;
        item.lockedObj = &lock;
        GameObject& tick = ui.Element("Tick", &root, {1, 0}, {1, 0}, {-40, 40}, {70, 70});
        ui.Img(tick, kGreen, "ui/tick").raycastTarget = false;
        ui.FillLabel("Mark", tick, "√", 44, Color::White());
        tick.SetActive(false);
        item.tickObject = &tick;
        GameObject& badge = ui.Element("Badge", &root, {0, 1}, {0, 1}, {45, -40}, {80, 56});
        ui.Img(badge, kRed, "ui/badge").raycastTarget = false;
        ui.FillLabel("New", badge, "新", 34, Color::White());
        badge.SetActive(false);
        item.badgeOfNewness = &badge;
    });
}

// The front end's build, one screen at a time, in the order the objects are made (which is the
// order their components run and their elements draw).
struct FrontEndBuild {
    // The three members are initialised in the order of their declaration further down, each from
    // the parameter, so none depends on another being ready.
    explicit FrontEndBuild(SceneContext& ctx) : ctx(ctx), scene(ctx.scene), ui(ctx.scene) {}
    // Moving a step needs care. BuildManagers and BuildPages fill the pointers the page steps use,
    // BuildChestPage must precede BuildChestReward, HidePopups needs all six pop-ups, and Wire
    // reads results from nearly all of them. A step called too early would dereference null.
    void Run() {
        EnsureCanvas();
        BuildManagers();
        BuildTutorialHint();
        BuildPages();
        BuildStartPage();
        BuildShopPage();
        BuildChestPage();
        BuildStatsPage();
        AdoptServicesButtons();
        BuildGemCounter();
        BuildPauseMenu();
        BuildContinueOffer();
        BuildWinPopup();
        BuildBoostPopup();
        BuildChestReward();
        BuildRatingPopup();
        HidePopups();
        BuildPauseButton();
        BuildLoadingCover();
        Wire();
    }

    void EnsureCanvas();
    void BuildManagers();
    void BuildTutorialHint();
    void BuildPages();
    void BuildStartPage();
    void BuildShopPage();
    void BuildChestPage();
    void BuildStatsPage();
    void AdoptServicesButtons();
    void BuildGemCounter();
    void BuildPauseMenu();
    void BuildContinueOffer();
    void BuildWinPopup();
    void BuildBoostPopup();
    void BuildChestReward();
    void BuildRatingPopup();
    void HidePopups();
    void BuildPauseButton();
    void BuildLoadingCover();
    void Wire();

    // Pop-up parts: a dimmed backdrop and the white panel.
    GameObject& Dim(const char* name, GameObject& parent) {
        // Make the backdrop before the panel: elements draw in creation order, so a later backdrop
        // would cover the panel. Its image is left as a raycast target, which lets it catch
        // touches beside the panel and lets some pop-ups register it as a clickable element.
        GameObject& d = ui.Fill(name, &parent);
        ui.Img(d, kDim);
        return d;
    }
    // Centred in its parent. Positions inside a pop-up are given relative to this panel, so a
    // change of size moves what is anchored to its edges but not what is placed from its centre.
    GameObject& Panel(GameObject& parent, Vector2 size) {
        GameObject& p = ui.Box("Panel", &parent, {0, 0}, size);
        ui.Img(p, kPanel, "ui/panel");
        return p;
    }

    // A reference to the caller's context, so the builder must not be kept after Build returns.
    SceneContext& ctx;
    Engine::Scene& scene;
    UiBuilder ui;

    // What one screen makes and a later one links to.
    ScreenManager* screenManager_ = nullptr;
    RatingManager* ratingManager_ = nullptr;
    TutorialManager* tutorialManager_ = nullptr;
    ShopManager* shopManager_ = nullptr;
    Chests_LevelUnlocks* levelUnlocks_ = nullptr;
    Chests_Manager* chestsManager_ = nullptr;
    Chests_Opening* chestsOpening_ = nullptr;
    // These pointers are borrowed: the scene makes the objects, and the builder deletes none of
    // them.
    GameObject* hint_ = nullptr;
    GameObject* strip_ = nullptr;
    GameObject* nav_ = nullptr;
    GameObject* levelUp_ = nullptr;
    GameObject* bossButton_ = nullptr;
    Engine::Text* bossLabel_ = nullptr;
    Btn_ExtraLife* btnExtraLife_ = nullptr;
    GameObject* chestModel_ = nullptr;
    GameObject* chestShop_ = nullptr;
    GameObject* pauseObj_ = nullptr;
    GameObject* tryObj_ = nullptr;
    TryAgainPopup* tryAgain_ = nullptr;
    GameObject* winObj_ = nullptr;
    GameObject* boostObj_ = nullptr;
    GameObject* rewardObj_ = nullptr;
    GameObject* rateObj_ = nullptr;
    GameObject* loading_ = nullptr;
    Engine::Text* levelLabel_ = nullptr;
    GameObject* gemCounter_ = nullptr;
    // Stays null when the canvas already had a gem counter, since only a counter made here has a
    // label known to this builder.
    Engine::Text* gemCounterLabel_ = nullptr;
    // Index 0 is start, 1 shop, 2 chests, 3 statistics. The page steps use these numbers directly.
    GameObject* pages_[kPageCount] = {};
    // In the row order of BuildStatsPage; Wire matches the values to the PlayerStats fields by
    // index alone.
    Engine::Text* statValues_[8] = {};
    std::vector<Btn_FrontEndNavigation*> navButtons_;
};

// The canvas and the event system the screens need, unless the spine already made them.
void FrontEndBuild::EnsureCanvas() {
    // Each part is added only where it is absent, so a canvas or scaler that is already there
    // keeps its own settings.
    if (!ctx.canvas->GetComponent<Engine::Canvas>()) ctx.canvas->AddComponent<Engine::Canvas>();
    if (!ctx.canvas->GetComponent<Engine::CanvasScaler>()) {
        auto& scaler = ctx.canvas->AddComponent<Engine::CanvasScaler>();
        // The positions and sizes in this file are written for this 1080 by 1920 portrait layout.
        // Another resolution here would rescale the whole front end.
        scaler.referenceResolution = {1080, 1920};
        scaler.matchWidthOrHeight = 0.5f;
    }
    // The three roots are stretched over their parent because the screens inside them are anchored
    // to the edges and corners of the full canvas.
    for (GameObject* root : {ctx.gameScreen, ctx.frontEnd, ctx.popups})
        if (!root->GetComponent<Engine::RectTransform>()) root->AddComponent<Engine::RectTransform>().Stretch();
    // Looks through the whole scene, not just under the managers, so that a second event system is
    // not added beside one made elsewhere.
    if (scene.FindAll<Engine::EventSystem>().empty())
        scene.CreateObject("EventSystem", ctx.managers).AddComponent<Engine::EventSystem>();
}

// Managers without a look of their own.
void FrontEndBuild::BuildManagers() {
    // The objects are made unconditionally, so running the build twice on a scene would leave two
    // of each manager.
    auto& screenManager = scene.CreateObject("ScreenManager", ctx.managers).AddComponent<ScreenManager>();
    screenManager_ = &screenManager;
    auto& ratingManager = scene.CreateObject("RatingManager", ctx.managers).AddComponent<RatingManager>();
    ratingManager_ = &ratingManager;
    auto& tutorialManager = scene.CreateObject("TutorialManager", ctx.managers).AddComponent<TutorialManager>();
    tutorialManager_ = &tutorialManager;
    scene.CreateObject("DebugSettings", ctx.managers).AddComponent<DebugSettings>();
    auto& shopManager = scene.CreateObject("ShopManager", ctx.managers).AddComponent<ShopManager>();
    shopManager_ = &shopManager;
    scene.CreateObject("Chests", ctx.managers).AddComponent<Chests>();
    auto& levelUnlocks = scene.CreateObject("Chests_LevelUnlocks", ctx.managers).AddComponent<Chests_LevelUnlocks>();
    levelUnlocks_ = &levelUnlocks;
    auto& chestsManager = scene.CreateObject("Chests_Manager", ctx.managers).AddComponent<Chests_Manager>();
    chestsManager_ = &chestsManager;
    auto& chestsOpening = scene.CreateObject("Chests_Opening", ctx.managers).AddComponent<Chests_Opening>();
    chestsOpening_ = &chestsOpening;
    // The milestones, price, clips and delay are set while the scene is being built, before the
    // managers start and use them.
    levelUnlocks.levelsToUnlockOnComplete = kChestMilestones;
    chestsManager.ChestPrice = kChestPrice;
    chestsManager.chestShakeAnimClip = ShakeClip();
    chestsManager.chestStillAnimClip = StillClip();
    tutorialManager.timeBeforeDisplay = kTutorialDelay;
    // Has to be in place before the shop manager starts, as that is when it makes its items. The
    // grid they go into follows in BuildShopPage.
    shopManager.shopItemTemplate = ShopItemTemplate(scene);
}

// Game screen: the tutorial hint (the pause button comes after the pop-ups).
void FrontEndBuild::BuildTutorialHint() {
    auto& tutorialManager = *tutorialManager_;
    // Anchored to the bottom centre, 520 units up, so its distance from the lower edge is the same
    // on tall and short screens.
    GameObject& hint = ui.Element("TutorialHint", ctx.gameScreen, {0.5f, 0}, {0.5f, 0}, {0, 520}, {700, 160});
    hint_ = &hint;
    // Not a raycast target, as the picture would otherwise take the very tap that the hint asks
    // for.
    ui.Img(hint, Color{0, 0, 0, 0.45f}, "ui/tutorial_hand").raycastTarget = false;
    ui.FillLabel("Label", hint, "点击屏幕发射", 54, Color::White());
    hint.SetActive(false);
    tutorialManager.tutorialObject = &hint;
}

// Front end: the strip of pages and the bottom bar.
void FrontEndBuild::BuildPages() {
    auto& shopManager = *shopManager_;
    // The anchors run from 0 to 4, making the strip four screens wide. Gliding shifts both
    // anchors: with the left one at -2 the strip covers -2 to 2, and the third page, which takes
    // 0.5 to 0.75 of the strip, lands exactly on the screen's 0 to 1.
    GameObject& strip =
        ui.Element("FrontEndScreens", ctx.frontEnd, {0, 0}, {static_cast<float>(kPageCount), 1}, {0, 0}, {0, 0});
    strip_ = &strip;
    const char* pageNames[kPageCount] = {"Page_Start", "Page_Shop", "Page_Chests", "Page_Stats"};
    const char* pageTitles[kPageCount] = {"彩环塔", "商店", "宝箱", "统计"};
    for (int i = 0; i < kPageCount; ++i) {
        // Fractions of the strip, not of the screen: page 1 spans 0.25 to 0.5, which is one full
        // screen width of a strip four screens wide.
        float a = static_cast<float>(i) / kPageCount, b = static_cast<float>(i + 1) / kPageCount;
        // The page is 200 units shorter than the strip and moved up by 100, so it ends where the
        // 200-unit bottom bar begins. Change the bar's height and both numbers must follow.
        pages_[i] = &ui.Element(pageNames[i], &strip, {a, 0}, {b, 1}, {0, 100}, {0, -200});
        GameObject& title = ui.Element("Title", pages_[i], {0.5f, 1}, {0.5f, 1}, {0, -300}, {900, 160});
        ui.Label(title, pageTitles[i], i == 0 ? 110 : 90, kInk).fontStyle = Engine::Text::FontStyle::Bold;
    }

    // A child of the front end and not of the strip, so it stays in place while the pages glide.
    // The pivot at the bottom makes its height grow upwards from the screen's edge.
    GameObject& nav = ui.Element("BottomNavigation", ctx.frontEnd, {0, 0}, {1, 0}, {0, 0}, {0, 200}, {0.5f, 0});

    nav_ = &nav;
    ui.Img(nav, kBar);
    const char* navLabels[kPageCount] = {"开始", "商店", "宝箱", "统计"};
    GameObject* shopNavButton = nullptr;
    for (int i = 0; i < kPageCount; ++i) {
        float a = static_cast<float>(i) / kPageCount, b = static_cast<float>(i + 1) / kPageCount;
        // Skips the five characters of "Page_": "Page_Shop" gives "Nav_Shop". Page names must keep
        // a prefix of that length.
        std::string name = std::string("Nav_") + (pageNames[i] + 5);
        GameObject& btn = ui.Element(name.c_str(), &nav, {a, 0}, {b, 1}, {0, 0}, {-16, -24});
        ui.Img(btn, Color{1, 1, 1, 0.08f}, "ui/nav_button");
        ui.FillLabel("Label", btn, navLabels[i], 48, Color::White());
        // A thin line along the button's top edge, kept as a separate object so that it can be
        // switched without touching the button.
        GameObject& lit = ui.Element("Active", &btn, {0, 1}, {1, 1}, {0, -6}, {0, 12});
        ui.Img(lit, kGold).raycastTarget = false;
        auto& nb = btn.AddComponent<Btn_FrontEndNavigation>();
        nb.activeObj = &lit;
        // The strip's left anchor that brings this page on screen: 0, -1, -2 and -3 from left to
        // right. These are the positions ScreenManager works with, so the last equals 1 -
        // kPageCount.
        nb.frontEndRectMinXForThisScreen = static_cast<float>(-i);
        navButtons_.push_back(&nb);
        // Index 1 is the shop in the name, title and label lists as well. Reordering the pages
        // means changing this test and the pages_ indices in the page steps too.
        if (i == 1) shopNavButton = &btn;
    }
    // Blinks on the shop's button while a skin is won but never selected.
    GameObject& blink = ui.Element("NewSkinIndicator", shopNavButton, {1, 1}, {1, 1}, {-40, -36}, {44, 44});
    ui.Img(blink, kRed, "ui/dot").raycastTarget = false;
    // The player is given its clip in advance, so showing the dot is enough to make it blink and
    // the shop manager needs no link to the animation.
    auto& blinkAnim = blink.AddComponent<Engine::AnimationPlayer>();
    blinkAnim.defaultClip = BlinkClip();
    blinkAnim.playAutomatically = true;
    blink.SetActive(false);
    shopManager.blinkingSkinObj = &blink;
}

// Start page: level button, extra-life corner, level-unlock chest, two small buttons.
void FrontEndBuild::BuildStartPage() {
    auto& levelUnlocks = *levelUnlocks_;
    auto& chestsManager = *chestsManager_;
    GameObject& startPage = *pages_[0];
    Engine::Text* levelLabel = nullptr;
    // Face returns the button and passes its label back through the last argument. The label is
    // kept for GameFlow, which gets it in Wire, so the text given here is only a starting value.
    GameObject& play = ui.Face("Btn_Play", &startPage, {0, 80}, {600, 210}, kGreen, "关卡 1", 84, &levelLabel);
    play.AddComponent<Btn_Play>();
    // Stretched over the button and 28 units larger each way, so the glow stands out 14 units on
    // each side.
    GameObject& levelUp = ui.Element("LevelUp", &play, {0, 0}, {1, 1}, {0, 0}, {28, 28});
    levelUp_ = &levelUp;
    ui.Img(levelUp, Color{1, 0.95f, 0.55f, 0.35f}, "ui/button_glow").raycastTarget = false;
    levelUp.SetActive(false);
    // Covers the play button completely but is no raycast target, so a click on the boss look
    // still reaches Btn_Play underneath. It therefore has no click component of its own.
    GameObject& bossButton = ui.Fill("BossButton", &play);
    bossButton_ = &bossButton;
    ui.Img(bossButton, kRed, "ui/button_boss").raycastTarget = false;
    Engine::Text& bossLabel = ui.FillLabel("Label", bossButton, "关卡 1", 84, Color::White());
    bossLabel_ = &bossLabel;
    bossButton.SetActive(false);

    auto& startScreen = startPage.AddComponent<StartScreen>();
    Engine::Text* watchLabel = nullptr;
    GameObject& extraLife =
        ui.Face("Btn_ExtraLife", &startPage, {0, 420}, {620, 130}, kBlue, "获取额外生命!", 50, &watchLabel);
    auto& btnExtraLife = extraLife.AddComponent<Btn_ExtraLife>();
    btnExtraLife_ = &btnExtraLife;
    btnExtraLife.watchText = watchLabel;
    // Has the same place as the extra-life button. The two are alternatives that StartScreen
    // switches between, and the timer starts hidden so that they don't overlap at first.
    GameObject& lifeTimer = ui.Box("LifeTimer", &startPage, {0, 420}, {420, 130});
    ui.Img(lifeTimer, Color{0, 0, 0, 0.4f}, "ui/heart_panel").raycastTarget = false;
    GameObject& heart = ui.Element("Heart", &lifeTimer, {0, 0.5f}, {0, 0.5f}, {70, 0}, {90, 90});
    ui.Img(heart, kRed, "ui/heart").raycastTarget = false;
    GameObject& timerBox = ui.Element("Timer", &lifeTimer, {0, 0}, {1, 1}, {50, 0}, {-100, 0});
    Engine::Text& lifeTimerText = ui.Label(timerBox, "10:00", 64, Color::White());
    lifeTimer.SetActive(false);
    startScreen.extraLifeButton = &extraLife;
    startScreen.lifeTimerGroup = &lifeTimer;
    startScreen.timerText = &lifeTimerText;

    GameObject& startChest = ui.Box("StartChest", &startPage, {0, -330}, {300, 250});
    ui.Img(startChest, kOrange, "ui/chest").raycastTarget = false;
    // Gets no clip here: the shaking and the still clip are both held by Chests_Manager, which
    // receives this player below.
    auto& chestAnim = startChest.AddComponent<Engine::AnimationPlayer>();
    GameObject& unlockLabel = ui.Box("UnlockLabel", &startPage, {0, -510}, {700, 90});
    // Starting text with the first entry of kChestMilestones; Chests_LevelUnlocks gets the label
    // to write the current one.
    Engine::Text& unlockText = ui.Label(unlockLabel, "完成关卡 3", 50, kInk);
    // A group around the claim button, so that the manager can show or hide the whole offer
    // through one object.
    GameObject& chestReady = ui.Box("ChestReady", &startPage, {0, -640}, {420, 130});
    Engine::Text* claimLabel = nullptr;
    GameObject& claimChest =
        ui.Face("Btn_ChestLevelUnlock", &chestReady, {0, 0}, {420, 130}, kOrange, "打开宝箱", 54, &claimLabel);
    claimChest.AddComponent<Btn_ChestLevelUnlock>();
    chestReady.SetActive(false);
    chestsManager.startScreenChestAnimation = &chestAnim;
    chestsManager.startScreenReadyObj = &chestReady;
    levelUnlocks.unlockString = &unlockText;

    // The two small buttons mirror each other in the page's lower corners. With a width of 280 and
    // a centre 170 from the side, each leaves a margin of 30.
    GameObject& cross = ui.Element("Btn_CrossPromo", &startPage, {0, 0}, {0, 0}, {170, 90}, {280, 110});
    ui.Img(cross, Color{0, 0, 0, 0.35f}, "ui/button_small");
    ui.FillLabel("Label", cross, "更多游戏", 40, Color::White());
    cross.AddComponent<Btn_CrossPromo>().crossPromoLink = kCrossPromoLink;
    GameObject& privacy = ui.Element("Btn_DataManagement", &startPage, {1, 0}, {1, 0}, {-170, 90}, {280, 110});
    ui.Img(privacy, Color{0, 0, 0, 0.35f}, "ui/button_small");
    ui.FillLabel("Label", privacy, "隐私设置", 40, Color::White());
    privacy.AddComponent<Btn_DataManagement>();
    levelLabel_ = levelLabel;
}

// Shop page: the grid of skins and the free-gems button.
void FrontEndBuild::BuildShopPage() {
    auto& shopManager = *shopManager_;
    // Three cells of 280 and two gaps of 40 make 920, which fits the width of 960. The height of
    // 940 holds three such rows, so nine skins fit; more would run on towards the free-gems
    // button.
    GameObject& grid = ui.Box("ShopGrid", pages_[1], {0, -20}, {960, 940});
    auto& layout = grid.AddComponent<Engine::LayoutGroup>();
    layout.kind = Engine::LayoutGroup::Kind::Grid;
    layout.cellSize = {280, 280};
    layout.gridSpacing = {40, 40};
    layout.constraint = Engine::LayoutGroup::GridConstraint::FixedColumnCount;
    layout.constraintCount = 3;
    layout.childAlignment = TextAnchor::UpperCenter;
    // The grid is left empty here; the shop manager fills it from the template, one item per
    // colour scheme.
    shopManager.gridLayout = &grid;
    // The amount is fixed text, separate from Btn_BuyGems::kGemsForVideo, which is also 250.
    // Change the two together.
    GameObject& freeGems = ui.Face("Btn_BuyGems", pages_[1], {0, -570}, {620, 140}, kBlue, "免费宝石 +250", 52);
    freeGems.AddComponent<Btn_BuyGems>();
}

// Chest page: a small chest and the buy button, both away while a reward is shown.
void FrontEndBuild::BuildChestPage() {
    GameObject& chestModel = ui.Box("ChestMiniModel", pages_[2], {0, 200}, {460, 380});
    // Kept so that BuildChestReward can hand the chest and its shop panel to Chests_Opening, which
    // is why this step has to run before that one.
    chestModel_ = &chestModel;
    ui.Img(chestModel, kOrange, "ui/chest").raycastTarget = false;
    GameObject& chestShop = ui.Box("ChestMiniShop", pages_[2], {0, -250}, {640, 300});
    chestShop_ = &chestShop;
    ui.Img(chestShop, Color{0, 0, 0, 0.35f}, "ui/panel").raycastTarget = false;
    GameObject& contents = ui.Element("Contents", &chestShop, {0, 1}, {1, 1}, {0, -60}, {0, 90});
    // No pointer to this label is kept, so the list of contents stays as written here and must be
    // edited by hand when the reward changes.
    ui.Label(contents, "50 宝石 + 慢动作 + 新皮肤", 38, Color::White());
    GameObject& buy = ui.Box("Btn_ChestBuy", &chestShop, {0, -40}, {460, 140});
    ui.Img(buy, kGreen, "ui/button");
    GameObject& gemIcon = ui.Element("Gem", &buy, {0, 0.5f}, {0, 0.5f}, {80, 0}, {80, 80});
    ui.Img(gemIcon, Color{0.35f, 0.85f, 1, 1}, "ui/gem").raycastTarget = false;
    GameObject& priceBox = ui.Element("Price", &buy, {0, 0}, {1, 1}, {40, 0}, {-80, 0});
    // Shows the starting price; Btn_ChestBuy keeps the pointer in case the number has to change.
    Engine::Text& chestPrice = ui.Label(priceBox, std::to_string(kChestPrice), 64, Color::White());
    buy.AddComponent<Btn_ChestBuy>().priceText = &chestPrice;
}

// Statistics page: eight rows of label and value.
void FrontEndBuild::BuildStatsPage() {
    const char* statNames[8] = {"尝试次数", "成功", "失败", "击败首领", "发射颜料", "完成楼层", "打开宝箱", "游戏时间"};
    GameObject& table = ui.Box("StatsTable", pages_[3], {0, -60}, {860, 1040});  // clear of the title
    ui.Img(table, Color{0, 0, 0, 0.35f}, "ui/panel").raycastTarget = false;
    for (int i = 0; i < 8; ++i) {
        // Rows are 110 high and 125 apart, leaving gaps of 15. Row 0 is centred 70 below the
        // table's top and row 7 at 945, so it ends at 1000 of the table's 1040. A ninth row would
        // need a taller table.
        GameObject& row = ui.Element("Row", &table, {0, 1}, {1, 1}, {0, -70.0f - 125.0f * i}, {-60, 110});
        GameObject& name = ui.Element("Name", &row, {0, 0}, {0.6f, 1}, {0, 0}, {0, 0});
        ui.Label(name, statNames[i], 48, Color::White(), TextAnchor::MiddleLeft);
        GameObject& value = ui.Element("Value", &row, {0.6f, 0}, {1, 1}, {0, 0}, {0, 0});
        // The last row holds a time, so its starting text has the form that
        // PlayerStats::FormatTimeInGame gives; the others are counts.
        statValues_[i] = &ui.Label(value, i == 7 ? "00:00:00" : "0", 52, kGold, TextAnchor::MiddleRight);
    }
}

// Controls other concerns hung straight under the front end belong to the start page, or they
// would stay up (over the pause button) during play.
void FrontEndBuild::AdoptServicesButtons() {
    // The parent test limits the move to a group hanging directly under the front end; one that
    // already sits deeper in the tree stays where it is. The start page must exist by now, so this
    // runs after BuildPages.
    if (GameObject* extra = ctx.frontEnd->Find("ServicesButtons"); extra && extra->parent() == ctx.frontEnd)
        extra->SetParent(pages_[0], false);
}

// The gem counter, on both faces (above the pages, below the pop-ups).
void FrontEndBuild::BuildGemCounter() {
    // A counter that another builder has made is used as it is, and its label is then not known
    // here. Wire allows for that.
    GameObject* gemCounter = ctx.canvas->Find("GemCounter");
    Engine::Text* gemCounterLabel = nullptr;
    if (!gemCounter) {
        gemCounter = &ui.Element("GemCounter", ctx.canvas, {1, 1}, {1, 1}, {-180, -100}, {280, 110});
        ui.Img(*gemCounter, Color{0, 0, 0, 0.45f}, "ui/gem_panel").raycastTarget = false;
        GameObject& icon = ui.Element("Gem", gemCounter, {0, 0.5f}, {0, 0.5f}, {60, 0}, {80, 80});
        ui.Img(icon, Color{0.35f, 0.85f, 1, 1}, "ui/gem").raycastTarget = false;
        GameObject& count = ui.Element("Count", gemCounter, {0, 0}, {1, 1}, {50, 0}, {-110, 0});
        gemCounterLabel = &ui.Label(count, "0", 60, Color::White(), TextAnchor::MiddleRight);
    }
    gemCounter->transform().SetSiblingIndex(ctx.popups->transform().GetSiblingIndex());
    gemCounter_ = gemCounter;
    gemCounterLabel_ = gemCounterLabel;
}

// Pause menu.
void FrontEndBuild::BuildPauseMenu() {
    GameObject& pauseObj = ui.Fill("PauseMenu", ctx.popups);
    pauseObj_ = &pauseObj;
    // Kept and passed to the pause menu as backgroundObj, so the area beside the panel is one of
    // its elements, like the two buttons.
    GameObject& pauseBack = Dim("Background", pauseObj);
    GameObject& pausePanel = Panel(pauseObj, {780, 720});
    ui.Label(ui.Element("Title", &pausePanel, {0.5f, 1}, {0.5f, 1}, {0, -120}, {700, 130}), "暂停", 90);
    GameObject& pauseContinue = ui.Face("Continue", &pausePanel, {0, 20}, {560, 150}, kGreen, "继续", 64);
    GameObject& pauseRestart = ui.Face("Restart", &pausePanel, {0, -190}, {560, 150}, kOrange, "重新开始", 64);
    auto& pauseMenu = pauseObj.AddComponent<PauseMenu>();
    // The link to the game screen is set here, although the pause button on that screen is made
    // only later; the menu needs the root, not the button.
    pauseMenu.gameScreen = ctx.gameScreen;
    pauseMenu.continueObj = &pauseContinue;
    pauseMenu.restartObj = &pauseRestart;
    pauseMenu.backgroundObj = &pauseBack;
}

// Continue offer.
void FrontEndBuild::BuildContinueOffer() {
    GameObject& tryObj = ui.Fill("TryAgainPopup", ctx.popups);
    tryObj_ = &tryObj;
    // The backdrop is not passed to TryAgainPopup, so the pop-up's linked choices are just its
    // three buttons.
    Dim("Tint", tryObj);
    GameObject& tryPanel = Panel(tryObj, {860, 1180});
    Engine::Text& bigContinue =
        ui.Label(ui.Element("Title", &tryPanel, {0.5f, 1}, {0.5f, 1}, {0, -110}, {800, 130}), "继续?", 96);
    Engine::Text& tryLevel =
        ui.Label(ui.Element("Level", &tryPanel, {0.5f, 1}, {0.5f, 1}, {0, -230}, {800, 90}), "关卡 1", 56, kGrey);
    GameObject& circleObj = ui.Box("Circle", &tryPanel, {0, 130}, {300, 300});
    ui.Img(circleObj, Color{0.9f, 0.91f, 0.94f, 1}, "ui/circle").raycastTarget = false;
    // A blue disc on top of the grey one. The pop-up gets this image to show the countdown, and
    // the grey disc's object to switch the whole dial.
    GameObject& circleFill = ui.Fill("Fill", &circleObj);
    auto& circle = ui.Img(circleFill, kBlue, "ui/circle");
    circle.raycastTarget = false;
    // In filled mode a part of the picture can be drawn, here as a sector of the full circle, so
    // the dial can run down without a change of size.
    circle.type = Engine::Image::Type::Filled;
    circle.fillMethod = Engine::Image::FillMethod::Radial360;
    circle.fillOrigin = 2;
    // A child of the dial made after the coloured disc, so the number draws on top of it.
    Engine::Text& tryTimer = ui.FillLabel("Timer", circleObj, "10", 120);
    Engine::Text* continueLabel = nullptr;
    GameObject& tryContinue = ui.Face("Continue", &tryPanel, {0, -150}, {600, 160}, kGreen, "继续", 68, &continueLabel);
    // The continue costs a video: a play sign at the button's left end says so.
    GameObject& videoCue = ui.Element("VideoCue", &tryContinue, {0, 0.5f}, {0, 0.5f}, {80, 0}, {90, 90});
    ui.Img(videoCue, Color::White(), "ui/video").raycastTarget = false;
    // The two lower buttons are 290 wide and centred at -155 and 155. They reach from -300 to 300
    // with a gap of 20, in line with the 600-wide continue button above.
    GameObject& tryRestart = ui.Face("Restart", &tryPanel, {-155, -360}, {290, 130}, kOrange, "重新开始", 48);
    GameObject& tryBackObj = ui.Face("Back", &tryPanel, {155, -360}, {290, 130}, kGrey, "返回", 48);
    auto& tryAgain = tryObj.AddComponent<TryAgainPopup>();
    tryAgain_ = &tryAgain;
    tryAgain.restartObj = &tryRestart;
    tryAgain.continueObj = &tryContinue;
    tryAgain.continueText = continueLabel;
    tryAgain.bigContinueText = &bigContinue;
    tryAgain.backObj = &tryBackObj;
    tryAgain.levelText = &tryLevel;
    tryAgain.timerText = &tryTimer;
    tryAgain.circle = &circle;
    tryAgain.circleObj = &circleObj;
}

// Win pop-up.
void FrontEndBuild::BuildWinPopup() {
    GameObject& winObj = ui.Fill("WinPopup", ctx.popups);
    winObj_ = &winObj;
    // There is no backdrop and no button here, so the scene stays visible around the panel and the
    // pop-up can't be closed through an element of its own. LevelWinSequence receives the object
    // in Wire.
    GameObject& winPanel = Panel(winObj, {820, 560});
    // Centred 10 units below the panel's top edge and 220 high, so 100 units of the star stick out
    // above the panel.
    GameObject& winStar = ui.Element("Star", &winPanel, {0.5f, 1}, {0.5f, 1}, {0, -10}, {220, 220});
    ui.Img(winStar, kGold, "ui/star").raycastTarget = false;
    Engine::Text& winLevel = ui.Label(ui.Box("Level", &winPanel, {0, -40}, {760, 150}), "关卡 1", 100);
    winLevel.fontStyle = Engine::Text::FontStyle::Bold;
    ui.Label(ui.Box("Done", &winPanel, {0, -170}, {760, 90}), "√", 72, kGreen);
    auto& winPopup = winObj.AddComponent<WinPopup>();
    winPopup.levelText = &winLevel;
}

// Boost pop-up.
void FrontEndBuild::BuildBoostPopup() {
    GameObject& boostObj = ui.Fill("BoostPopup", ctx.popups);
    boostObj_ = &boostObj;
    GameObject& boostTint = Dim("Tint", boostObj);
    GameObject& boostPanel = Panel(boostObj, {800, 760});
    ui.Label(ui.Element("Title", &boostPanel, {0.5f, 1}, {0.5f, 1}, {0, -110}, {740, 120}), "慢动作 x3", 80);
    GameObject& boostIcon = ui.Box("Icon", &boostPanel, {0, 70}, {200, 200});
    ui.Img(boostIcon, kBlue, "ui/slowmo").raycastTarget = false;
    GameObject& boostBuy = ui.Box("Buy", &boostPanel, {0, -170}, {460, 150});
    ui.Img(boostBuy, kGreen, "ui/button");
    GameObject& boostGem = ui.Element("Gem", &boostBuy, {0, 0.5f}, {0, 0.5f}, {80, 0}, {80, 80});
    ui.Img(boostGem, Color{0.35f, 0.85f, 1, 1}, "ui/gem").raycastTarget = false;
    // Fixed text: a new slow-motion price has to be written here as well as where the gems are
    // charged.
    Engine::Text& boostPrice =
        ui.Label(ui.Element("Price", &boostBuy, {0, 0}, {1, 1}, {40, 0}, {-80, 0}), "150", 64, Color::White());
    // Hidden until a purchase fails for lack of gems; BoostPopup then shows it for kTipsSeconds.
    GameObject& tips = ui.Element("Tips", &boostPanel, {0.5f, 0}, {0.5f, 0}, {0, 60}, {700, 80});
    ui.Label(tips, "宝石不足!", 48, kRed);
    tips.SetActive(false);
    auto& boostPopup = boostObj.AddComponent<BoostPopup>();
    boostPopup.priceText = &boostPrice;
    boostPopup.fullScreenTintObj = &boostTint;
    boostPopup.buttonObj = &boostBuy;
    boostPopup.tipsObj = &tips;
}

// Chest reward.
void FrontEndBuild::BuildChestReward() {
    // The chest and shop objects come from BuildChestPage and are dereferenced at once, so that
    // step must already have run.
    auto& chestsOpening = *chestsOpening_;
    auto& chestModel = *chestModel_;
    auto& chestShop = *chestShop_;
    GameObject& rewardObj = ui.Fill("ChestReward", ctx.popups);
    rewardObj_ = &rewardObj;
    Dim("Tint", rewardObj);
    GameObject& rewardPanel = Panel(rewardObj, {840, 1000});
    ui.Label(ui.Element("Title", &rewardPanel, {0.5f, 1}, {0.5f, 1}, {0, -100}, {780, 120}), "宝箱奖励", 84);
    GameObject& character = ui.Box("Character", &rewardPanel, {0, 170}, {300, 300});
    // The picture is left out because it depends on the skin won; Chests_Opening gets the image to
    // fill in.
    auto& characterIcon = ui.Img(character, Color::White());
    characterIcon.raycastTarget = false;
    GameObject& stamp = ui.Element("Stamp", &character, {1, 1}, {1, 1}, {-10, -10}, {120, 80});
    ui.Img(stamp, kRed, "ui/badge").raycastTarget = false;
    ui.FillLabel("New", stamp, "新!", 44, Color::White());
    stamp.SetActive(false);
    GameObject& rewardGems = ui.Box("Gems", &rewardPanel, {-160, -80}, {280, 100});
    ui.Img(ui.Element("Gem", &rewardGems, {0, 0.5f}, {0, 0.5f}, {45, 0}, {80, 80}), Color{0.35f, 0.85f, 1, 1}, "ui/gem")
        .raycastTarget = false;
    // A starting value, since this label is linked to Chests_Opening. The slow-motion count
    // further down is not linked and stays "+1".
    Engine::Text& gemCount = ui.Label(ui.Element("Count", &rewardGems, {0, 0}, {1, 1}, {45, 0}, {-90, 0}), "+50", 60);
    GameObject& rewardSlowMo = ui.Box("SlowMo", &rewardPanel, {160, -80}, {280, 100});
    ui.Img(ui.Element("Icon", &rewardSlowMo, {0, 0.5f}, {0, 0.5f}, {45, 0}, {80, 80}), kBlue, "ui/slowmo")
        .raycastTarget = false;
    ui.Label(ui.Element("Count", &rewardSlowMo, {0, 0}, {1, 1}, {45, 0}, {-90, 0}), "+1", 60);
    GameObject& claim = ui.Face("Btn_ChestClaim", &rewardPanel, {0, -330}, {520, 150}, kGreen, "领取", 64);
    claim.AddComponent<Btn_ChestClaim>();
    chestsOpening.chestPopupObj = &rewardObj;
    chestsOpening.chestMiniModelObj = &chestModel;
    chestsOpening.chestMiniShopObj = &chestShop;
    chestsOpening.characterIconImage = &characterIcon;
    chestsOpening.gemCountText = &gemCount;
    chestsOpening.stampOfNewness = &stamp;
}

// Rating pop-up.
void FrontEndBuild::BuildRatingPopup() {
    auto& ratingManager = *ratingManager_;
    GameObject& rateObj = ui.Fill("RateGamePopup", ctx.popups);
    rateObj_ = &rateObj;
    GameObject& rateTint = Dim("Tint", rateObj);
    GameObject& ratePanel = Panel(rateObj, {900, 760});
    ui.Label(ui.Element("Title", &ratePanel, {0.5f, 1}, {0.5f, 1}, {0, -110}, {840, 120}), "喜欢这个游戏吗?", 64);
    RatingStar* stars[5];
    GameObject* starObjs[5];
    for (int i = 0; i < 5; ++i) {
        std::string name = "Star" + std::to_string(i + 1);
        // Centres run from -320 to 320 in steps of 160. At a width of 140 that leaves 20 between
        // neighbours, and the five stay centred in the panel.
        GameObject& s = ui.Box(name.c_str(), &ratePanel, {-320.0f + 160.0f * i, 60}, {140, 140});
        ui.Img(s, Color{0.85f, 0.86f, 0.9f, 1}, "ui/star");
        // The gold star lies over the grey one and is not a raycast target, so a lit star can
        // still be clicked through the grey one beneath.
        GameObject& filled = ui.Fill("Filled", &s);
        ui.Img(filled, kGold, "ui/star").raycastTarget = false;
        filled.SetActive(false);
        stars[i] = &s.AddComponent<RatingStar>();
        stars[i]->filledObj = &filled;
        starObjs[i] = &s;
    }
    // A second pass, since the first star's lists already name the last one and all five must
    // exist. Clicking a star lights it and those to its left: for k = 2, stars 0, 1 and 2 go on
    // the turn-on list and stars 3 and 4 on the turn-off list.
    for (int k = 0; k < 5; ++k)
        for (int j = 0; j < 5; ++j) (j <= k ? stars[k]->starsToTurnOn : stars[k]->starsToTurnOff).push_back(stars[j]);
    GameObject& rateButton = ui.Face("Rate", &ratePanel, {170, -200}, {340, 140}, kGreen, "评分", 56);
    GameObject& laterButton = ui.Face("Later", &ratePanel, {-170, -200}, {340, 140}, kGrey, "以后再说", 48);
    auto& ratePopup = rateObj.AddComponent<RateGamePopup>();
    // Passed on from left to right, so star1Obj is the leftmost star, the lowest rating.
    ratePopup.star1Obj = starObjs[0];
    ratePopup.star2Obj = starObjs[1];
    ratePopup.star3Obj = starObjs[2];
    ratePopup.star4Obj = starObjs[3];
    ratePopup.star5Obj = starObjs[4];
    ratePopup.fullScreenTintObj = &rateTint;
    ratePopup.rateButtonObj = &rateButton;
    ratePopup.laterButtonObj = &laterButton;
    ratingManager.rateGamePopup = &rateObj;
}

// The pop-ups start hidden.
void FrontEndBuild::HidePopups() {
    auto& pauseObj = *pauseObj_;
    auto& tryObj = *tryObj_;
    auto& winObj = *winObj_;
    auto& boostObj = *boostObj_;
    auto& rewardObj = *rewardObj_;
    auto& rateObj = *rateObj_;
    // The pop-ups are built visible and hidden together here. A new pop-up has to be added to this
    // list, or it would be open when the scene starts.
    for (GameObject* p : {&pauseObj, &tryObj, &winObj, &boostObj, &rewardObj, &rateObj}) p->SetActive(false);
}

// The pause button is made after the pop-ups so that an open pop-up over the game screen
// (the boost pop-up) hears the back key first.
void FrontEndBuild::BuildPauseButton() {
    auto& pauseObj = *pauseObj_;
    GameObject& pauseButton = ui.Element("Btn_Pause", ctx.gameScreen, {0, 1}, {0, 1}, {100, -100}, {120, 120});
    ui.Img(pauseButton, Color{1, 1, 1, 0.9f}, "ui/pause");  // the picture says it: no label over it
    // Links straight to the pause menu's object, which is inactive by now; opening it means
    // activating that object.
    pauseButton.AddComponent<Btn_Pause>().pauseMenuPopup = &pauseObj;
}

// Loading cover, over everything.
void FrontEndBuild::BuildLoadingCover() {
    // A direct child of the canvas made after the other screens, so it draws over the pop-ups as
    // well. Unlike them it stays active, covering the scene from the start until GameFlow, which
    // gets it in Wire, takes it away.
    GameObject& loading = ui.Fill("LoadingScreen", ctx.canvas);
    loading_ = &loading;
    ui.Img(loading, Color{0.09f, 0.10f, 0.18f, 1}, "ui/loading");
    ui.Label(ui.Box("Title", &loading, {0, 120}, {900, 200}), "彩环塔", 130, Color::White()).fontStyle =
        Engine::Text::FontStyle::Bold;
    ui.Label(ui.Box("Hint", &loading, {0, -80}, {900, 100}), "...", 64, Color{1, 1, 1, 0.7f});
}

// The links between the screens and the managers of other concerns.
void FrontEndBuild::Wire() {
    // Runs last because it reads the pointers the other steps left behind. The lookups below see
    // only what the scene holds now, so managers of other concerns must be made before this build;
    // one made later gets none of these links.
    auto& screenManager = *screenManager_;
    auto& hint = *hint_;
    auto& strip = *strip_;
    auto& nav = *nav_;
    auto& levelUp = *levelUp_;
    auto& bossButton = *bossButton_;
    auto& bossLabel = *bossLabel_;
    auto& btnExtraLife = *btnExtraLife_;
    auto& tryObj = *tryObj_;
    auto& tryAgain = *tryAgain_;
    auto& winObj = *winObj_;
    auto& boostObj = *boostObj_;
    auto& loading = *loading_;
    Engine::Text* levelLabel = levelLabel_;
    GameObject* gemCounter = gemCounter_;
    Engine::Text* gemCounterLabel = gemCounterLabel_;
    screenManager.frontEndScreens = &strip;
    screenManager.bottomNavigation = &nav;
    screenManager.tutorialObj = &hint;
    screenManager.gameScreen = ctx.gameScreen;
    screenManager.gemCounter = gemCounter;
    screenManager.buttonListLeftToRight = navButtons_;

    // Found by its object name under the managers, while the others below are found by type across
    // the scene. Renaming that object would silently leave GameFlow without its labels and its
    // loading screen.
    if (GameObject* flowObj = ctx.managers->Find("GameFlow"))
        if (auto* flow = flowObj->GetComponent<GameFlow>()) {
            flow->levelText = levelLabel;
            flow->bossLevelText = &bossLabel;
            flow->bossButtonObj = &bossButton;
            flow->buttonAnimWait = kButtonAnimWait;
            flow->buttonLevelUpObj = &levelUp;
            flow->loadingScreen = &loading;
        }

    // A text that is already set is kept. This matters when the counter was made elsewhere:
    // gemCounterLabel is null then, and assigning it without the test would cut an existing link.
    if (auto* gems = FindOne<GemManager>(scene); gems && !gems->gemCounterText) gems->gemCounterText = gemCounterLabel;
    if (auto* lose = FindOne<LevelLoseSequence>(scene)) lose->loseScreenObject = &tryObj;
    if (auto* win = FindOne<LevelWinSequence>(scene)) win->winScreenObj = &winObj;
    // All power-ups share the one boost pop-up, so this loop links each of them instead of just
    // the first.
    for (PowerUpBase* powerUp : scene.FindAll<PowerUpBase>()) powerUp->boostObj = &boostObj;
    if (auto* ads = FindOne<AdManager>(scene)) {
        // The ad manager gets the two components, not their objects, as these are what offer a
        // video to the player.
        ads->tryAgainPopup = &tryAgain;
        ads->extraLifePopup = &btnExtraLife;
    }
    if (auto* stats = FindOne<PlayerStats>(scene)) {
        // The indices follow the order of statNames in BuildStatsPage. Moving a row there without
        // moving its line here would show a counter under the wrong name.
        stats->attemptsText = statValues_[0];
        stats->successesText = statValues_[1];
        stats->failsText = statValues_[2];
        stats->bossesBeatenText = statValues_[3];
        stats->paintFiredText = statValues_[4];
        stats->floorsFilledText = statValues_[5];
        stats->chestsOpenedText = statValues_[6];
        stats->timeInGameText = statValues_[7];
    }
}

}  // namespace

// The canvas, managers, game screen, front end and pop-up roots in the context must be set, as
// they are used without a null check. Call it once per scene: apart from the canvas parts, event
// system and gem counter, a second call would make everything again.
void FrontEndSceneBuilder::Build(SceneContext& ctx) {
    FrontEndBuild(ctx).Run();
}

}  // namespace Ringtower
