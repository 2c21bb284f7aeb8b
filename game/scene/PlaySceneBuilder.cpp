/*
 * Assembles the play side of the scene in code: gun and camera, ball column, intro cards, hit and
 * level sequences, gems, lives and power-ups. Clips and pooled templates are function-local
 * statics made on first use and shared from then on, while scene objects are created anew on each
 * build. Each helper creates objects, copies its slice of the tuning into the component where
 * there is one, and stores raw pointers to the objects that component will drive. Pooled templates
 * are registered with the scene's Pooling, which must exist beforehand. Creation order matters on
 * the game screen and canvas, because later siblings lie on top of earlier ones.
 */
#include "game/scene/PlaySceneBuilder.h"

#include <memory>
#include <string>

#include "game/content/ContentLoader.h"
#include "game/content/GameTuning.h"
#include "game/core/gems/Gem.h"
#include "game/core/gems/GemManager.h"
#include "game/core/gun/Btn_RegisterFireTap.h"
#include "game/core/gun/Bullet.h"
#include "game/core/gun/BulletManager.h"
#include "game/core/gun/PaintBallFlight.h"
#include "game/core/gun/PaintGun.h"
#include "game/core/gun/PlayerInput.h"
#include "game/core/lives/LifeObject.h"
#include "game/core/lives/Lives.h"
#include "game/core/pool/DestoryDespawnTimer.h"
#include "game/core/pool/Pooling.h"
#include "game/core/powerups/Btn_RapidFire.h"
#include "game/core/powerups/Btn_SlowMo.h"
#include "game/core/powerups/PowerUpsManager.h"
#include "game/core/powerups/RapidFire.h"
#include "game/core/powerups/SlowMo.h"
#include "game/core/scoring/Scoring.h"
#include "game/core/sequences/BadHitSequence.h"
#include "game/core/sequences/GoodHitSequence.h"
#include "game/core/sequences/LevelLoseSequence.h"
#include "game/core/sequences/LevelStartSequence.h"
#include "game/core/sequences/LevelWinSequence.h"
#include "game/core/tower/CylinderManager.h"
#include "game/scene/UiBuilder.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/render/AnimationClip.h"
#include "platform/engine/render/AnimationCurve.h"
#include "platform/engine/render/AnimationPlayer.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {
namespace {

using Engine::AnimatedProperty;
using Engine::AnimationCurve;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using ClipPtr = Engine::AnimationPlayer::ClipPtr;

// Side of a square ball marker, also used as the width of the column that holds the markers.
constexpr int kBulletMarkerSize = 36;
// Used only for the column's height, which is this count times the tuned gap: a gap of 40 gives a
// column 720 high. Nothing here limits a ring to this many balls.
constexpr int kMaxBallsPerRing = 18;

// Clips are shared by every scene: they hold no state of their own.
ClipPtr MakeClip(const char* name, bool loop, void (*fill)(Engine::AnimationClip&)) {
    // The fill step is a plain function pointer, so only lambdas without captures fit. That keeps
    // scene pointers and tuning values out of clips that outlive any one scene.
    auto clip = std::make_shared<Engine::AnimationClip>(name, 0.0f, loop);
    fill(*clip);
    return clip;
}

// Puts one curve on several axes so the object scales evenly. Flat UI images leave z out; meshes
// pass true. The path is the name of a child below the object that holds the player, and an empty
// path means that object itself, so renaming such a child breaks its clip.
void ScaleCurves(Engine::AnimationClip& clip, const std::string& path, const AnimationCurve& curve, bool z) {
    clip.SetCurve(path, AnimatedProperty::LocalScaleX, curve);
    clip.SetCurve(path, AnimatedProperty::LocalScaleY, curve);
    if (z) clip.SetCurve(path, AnimatedProperty::LocalScaleZ, curve);
}

// The static pointer is made on the first call and returned by later ones, so the clip registered
// on the camera's player and the one handed to the gun are the same object. The keys are time and
// value pairs: a lift of 0.03 at 0.05 s, back to rest at 0.15 s.
const ClipPtr& CameraGoodHitClip() {
    static const ClipPtr clip = MakeClip("CameraGoodHit", false, [](Engine::AnimationClip& c) {
        c.SetCurve("", AnimatedProperty::LocalPositionY, AnimationCurve{{0, 0}, {0.05f, 0.03f}, {0.15f, 0}});
    });
    return clip;
}

// Sideways swings that shrink from 0.12 to -0.1, 0.07 and -0.04. The last key is 0, so the camera
// finishes exactly on its rig's resting place.
const ClipPtr& CameraBadHitClip() {
    static const ClipPtr clip = MakeClip("CameraBadHit", false, [](Engine::AnimationClip& c) {
        c.SetCurve("", AnimatedProperty::LocalPositionX,
                   AnimationCurve{{0, 0}, {0.05f, 0.12f}, {0.1f, -0.1f}, {0.15f, 0.07f}, {0.2f, -0.04f}, {0.3f, 0}});
    });
    return clip;
}

// Positions are local to the gun, the parent of the bounce ball. Height peaks at 0.8 after 0.3 s
// and drops to -1.5 at 0.8 s, while z runs evenly from 2.6 back to 0.5, passing 1.55 at 0.4 s. X
// has no curve, so the ball stays on the gun's centre line.
const ClipPtr& BounceClip() {
    static const ClipPtr clip = MakeClip("PaintBallBounce", false, [](Engine::AnimationClip& c) {
        c.SetCurve("", AnimatedProperty::LocalPositionY, AnimationCurve{{0, 0}, {0.3f, 0.8f}, {0.8f, -1.5f}});
        c.SetCurve("", AnimatedProperty::LocalPositionZ, AnimationCurve::Linear(0, 2.6f, 0.8f, 0.5f));
    });
    return clip;
}

// One full turn in 2 s, or 180 degrees a second. The end angle of 360 matches the start angle of
// 0, so the loop repeats without a visible jump.
const ClipPtr& GemLoopClip() {
    static const ClipPtr clip = MakeClip("GemLoop", true, [](Engine::AnimationClip& c) {
        c.SetCurve("Mesh", AnimatedProperty::LocalEulerY, AnimationCurve::Linear(0, 0, 2, 360));
    });
    return clip;
}

// The mesh swells to one and a half times its size at 0.15 s, then shrinks to nothing by 0.4 s.
// The first key is 1 to match the resting scale that GemTemplate gives the mesh.
const ClipPtr& GemCollectClip() {
    static const ClipPtr clip = MakeClip("GemCollect", false, [](Engine::AnimationClip& c) {
        ScaleCurves(c, "Mesh", AnimationCurve{{0, 1}, {0.15f, 1.5f}, {0.4f, 0}}, true);
    });
    return clip;
}

const ClipPtr& LoseLifeClip() {
    static const ClipPtr clip = MakeClip("LoseLife", false, [](Engine::AnimationClip& c) {
        ScaleCurves(c, "Filled", AnimationCurve{{0, 1}, {0.15f, 1.4f}, {0.5f, 0}}, false);
        c.SetCurve("Filled", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, 0.5f, 0));
    });
    return clip;
}

// The curve writes absolute scale, not a factor, so the object that plays it ends at scale 1
// whatever scale it had before.
const ClipPtr& TowerStartClip() {
    static const ClipPtr clip = MakeClip("TowerStart", false, [](Engine::AnimationClip& c) {
        ScaleCurves(c, "", AnimationCurve::EaseInOut(0, 0.6f, 0.5f, 1), true);
    });
    return clip;
}

// Starts at alpha 0, the alpha the tint image is built with, so the fade begins without a jump.
const ClipPtr& SlowMoOnClip() {
    static const ClipPtr clip = MakeClip("SlowMoOn", false, [](Engine::AnimationClip& c) {
        c.SetCurve("", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 0, 0.5f, 0.25f));
    });
    return clip;
}

// Mirrors SlowMoOnClip. Its first value must equal that clip's last, 0.25, or the tint would jump
// when the fade out begins; change the two together.
const ClipPtr& SlowMoOffClip() {
    static const ClipPtr clip = MakeClip("SlowMoOff", false, [](Engine::AnimationClip& c) {
        c.SetCurve("", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 0.25f, 0.5f, 0));
    });
    return clip;
}

// Each call makes a new material named after the mesh, so two objects built with the same mesh,
// such as the loaded ball and the bounce ball, start with separate materials.
Engine::Renderer& AddRenderer(GameObject& obj, const char* mesh, Engine::Color color) {
    auto& renderer = obj.AddComponent<Engine::Renderer>();
    renderer.mesh = mesh;
    renderer.SetSharedMaterial(std::make_shared<Engine::Material>(std::string(mesh), color));
    return renderer;
}

// Templates of the pooled pieces. They build from constants only, so one set serves every scene.
const Engine::Template& BulletTemplate() {
    // The recipe captures nothing and reaches its scene through the root, which is what lets one
    // template serve several scenes. Being static, the template keeps its address for the life of
    // the program, so components may hold a plain pointer to it. The same holds for the templates
    // below.
    static const Engine::Template tpl("BulletMarker", [](GameObject& root) {
        Engine::Scene& scene = root.scene();
        UiBuilder::Place(root, {0.5f, 0}, {0.5f, 0}, {0, 0}, {kBulletMarkerSize, kBulletMarkerSize});
        auto& bullet = root.AddComponent<Bullet>();
        GameObject& filled = scene.CreateObject("Filled", &root);
        UiBuilder::Stretch(filled);
        bullet._image = &UiBuilder::Img(filled, Engine::Color::White(), "paintball", false);
        GameObject& empty = scene.CreateObject("Empty", &root);
        UiBuilder::Stretch(empty);
        UiBuilder::Img(empty, Engine::Color{1, 1, 1, 0.35f}, "paintball_empty", false);
        // Both children are stretched over the same marker area, so a marker starts with the
        // filled picture showing and the faint empty one hidden.
        empty.SetActive(false);
        bullet._filledObject = &filled;
        bullet._unfilledObject = &empty;
    });
    return tpl;
}

const Engine::Template& GemTemplate() {
    static const Engine::Template tpl("Gem", [](GameObject& root) {
        Engine::Scene& scene = root.scene();
        auto& gem = root.AddComponent<Gem>();
        // GemLoopClip and GemCollectClip find this child by the name "Mesh", so the name here and
        // the path in the clips must stay equal.
        GameObject& mesh = scene.CreateObject("Mesh", &root);
        mesh.transform().localScale = Vector3::One();
        AddRenderer(mesh, "gem", Engine::Color{0.35f, 0.85f, 1, 1});
        GameObject& flash = scene.CreateObject("Flash", &root);
        AddRenderer(flash, "quad", Engine::Color{1, 1, 1, 0.8f});
        flash.SetActive(false);
        auto& player = root.AddComponent<Engine::AnimationPlayer>();
        // The player gets both clips, and the Gem gets the same shared pointers below, so what the
        // Gem asks for is what the player already knows.
        player.AddClip(GemLoopClip());
        player.AddClip(GemCollectClip());
        gem.gemAnimation = &player;
        gem.gemLoop = GemLoopClip();
        gem.gemCollect = GemCollectClip();
        gem.gemMeshObj = &mesh;
        gem.gemFlashObj = &flash;
    });
    return tpl;
}

const Engine::Template& LaunchEffectTemplate() {
    static const Engine::Template tpl("LaunchEffect", [](GameObject& root) {
        auto& particles = root.AddComponent<Engine::ParticleSystem>();
        // One burst and no steady emission. maxParticles equals the burst count, so all eight
        // particles fit and there is no room for more; raise both together.
        particles.burstCount = 8;
        particles.rateOverTime = 0;
        particles.startLifetime = 0.3f;
        particles.startSpeed = 2;
        particles.startSize = 0.08f;
        particles.shapeRadius = 0.05f;
        particles.duration = 0.3f;
        particles.maxParticles = 8;
        auto& timer = root.AddComponent<DestoryDespawnTimer>();
        timer.willDespawn = true;
        timer.timeToLive = 0.5f;  // the burst is over by then
    });
    return tpl;
}

const Engine::Template& FlyingBallTemplate() {
    static const Engine::Template tpl("FlyingBall", [](GameObject& root) {
        // The loaded ball and the bounce ball in BuildGun use this same 0.18 scale, so a ball
        // keeps its size as one stands in for another. Change all three together.
        root.transform().localScale = Vector3(0.18f, 0.18f, 0.18f);
        AddRenderer(root, "sphere", Engine::Color::White());
        root.AddComponent<PaintBallFlight>();
    });
    return tpl;
}

// Puts a logic-only object under the shared managers parent, apart from the world and UI objects
// it drives.
GameObject& ManagerObject(SceneContext& ctx, const char* name) {
    return ctx.scene.CreateObject(name, ctx.managers);
}

// The camera that the hits shake; a rig keeps its resting place so the shake clips move it
// around zero.
Engine::AnimationPlayer& BuildCamera(SceneContext& ctx) {
    Engine::Scene& scene = ctx.scene;
    // Reuses the first camera found, if there is one, and otherwise builds one. Either way the
    // result is a camera at local zero under a rig. The shake clips write absolute local
    // positions, so without the rig a camera at height 1.6 would be thrown to about 0 by the
    // good-hit clip.
    auto cameras = scene.FindAll<Engine::Camera>();
    GameObject* cameraObj = nullptr;
    if (cameras.empty()) {
        GameObject& rig = scene.CreateObject("CameraRig", ctx.world);
        rig.transform().localPosition = Vector3(0, 1.6f, -7.5f);
        rig.transform().SetLocalEulerAngles(Vector3(10, 0, 0));
        cameraObj = &scene.CreateObject("Camera", &rig);
        cameraObj->AddComponent<Engine::Camera>().fieldOfView = 50;
    } else {
        // A camera built elsewhere is put on a rig of its own at its place.
        GameObject& camera = cameras.front()->gameObject();
        // The rig takes the camera's old parent and its local position and rotation, and the
        // camera is then zeroed beneath it. A camera at (0, 2, -9) becomes a rig at (0, 2, -9)
        // with the camera at (0, 0, 0), so the view does not move. The pose must be copied before
        // it is cleared.
        GameObject& rig = scene.CreateObject("CameraRig", camera.parent());
        rig.transform().localPosition = camera.transform().localPosition;
        rig.transform().localRotation = camera.transform().localRotation;
        camera.SetParent(&rig, false);
        camera.transform().localPosition = Vector3::Zero();
        camera.transform().localRotation = Engine::Quaternion();
        cameraObj = &camera;
    }
    // The player goes on the camera, not the rig, because the shake clips have an empty path and
    // move the object that holds the player.
    auto& player = cameraObj->AddComponent<Engine::AnimationPlayer>();
    player.AddClip(CameraGoodHitClip());
    player.AddClip(CameraBadHitClip());
    return player;
}

void BuildGun(SceneContext& ctx, const GameTuning& tuning, Pooling& pooling) {
    Engine::Scene& scene = ctx.scene;
    GameObject& gunObj = scene.CreateObject("PaintGun", ctx.world);
    gunObj.transform().localPosition = Vector3(0, 0, PaintGun::kLaunchZ);
    auto& gun = gunObj.AddComponent<PaintGun>();
    // Assigns only the tuning base of the component, leaving the object pointers in the derived
    // part alone. The same cast is used for the other tuned components below, and it needs each of
    // them to derive from its tuning struct.
    static_cast<PaintGunTuning&>(gun) = tuning.paintGun;

    GameObject& body = scene.CreateObject("GunBody", &gunObj);
    // Low and short, so it does not hide the front of the ring from the camera.
    body.transform().localPosition = Vector3(0, -0.32f, -0.35f);
    body.transform().localScale = Vector3(0.22f, 0.22f, 0.4f);
    AddRenderer(body, "gun", Engine::Color{0.25f, 0.27f, 0.32f, 1});

    GameObject& loaded = scene.CreateObject("LoadedBall", &gunObj);
    loaded.transform().localScale = Vector3(0.18f, 0.18f, 0.18f);
    AddRenderer(loaded, "sphere", Engine::Color::White());
    gun.paintGunLoadObject = &loaded;

    GameObject& bounce = scene.CreateObject("BounceBall", &gunObj);
    bounce.transform().localScale = Vector3(0.18f, 0.18f, 0.18f);
    AddRenderer(bounce, "sphere", Engine::Color::White());
    auto& bounceAnim = bounce.AddComponent<Engine::AnimationPlayer>();
    bounceAnim.defaultClip = BounceClip();
    // The gun gets both the object and its player, so it can reach the ball and its animation
    // separately.
    gun.paintBallBounceObj = &bounce;
    gun.paintBallBounceAnim = &bounceAnim;

    // BuildCamera returns the player that already holds the two hit clips, and the gun gets those
    // same clips next.
    gun.cameraAmimation = &BuildCamera(ctx);
    gun.cameraGoodHit = CameraGoodHitClip();
    gun.cameraBadHit = CameraBadHitClip();

    gun.launchEffectTemplate = &LaunchEffectTemplate();
    pooling.AddPool(LaunchEffectTemplate(), tuning.pooling.launchEffects);
    gun.flyingBallTemplate = &FlyingBallTemplate();
    // Flying balls use the launchEffects tuning value too, so changing that number affects both
    // pools.
    pooling.AddPool(FlyingBallTemplate(), tuning.pooling.launchEffects);

    ManagerObject(ctx, "PlayerInput").AddComponent<PlayerInput>();
}

void BuildBallColumn(SceneContext& ctx, const GameTuning& tuning, Pooling& pooling) {
    GameObject& column = ctx.scene.CreateObject("BulletColumn", ctx.gameScreen);
    const float gap = tuning.bulletManager.gapBetweeBullets;
    // The anchors place the column at 8% of the screen's width and 25% of its height. Markers are
    // anchored to the bottom centre of their parent, so offsets within the column count up from
    // its lower edge.
    UiBuilder::Place(column, {0.08f, 0.25f}, {0.08f, 0.25f}, {0, 0}, {kBulletMarkerSize, gap * kMaxBallsPerRing});
    auto& bullets = ManagerObject(ctx, "BulletManager").AddComponent<BulletManager>();
    static_cast<BulletManagerTuning&>(bullets) = tuning.bulletManager;
    bullets.bulletGroup = &column;
    bullets.bulletTemplate = &BulletTemplate();
    pooling.AddPool(BulletTemplate(), tuning.pooling.bullets);
}

void BuildFireTapArea(SceneContext& ctx) {
    // First on the game screen, so every control added later lies on top of it.
    GameObject& area = ctx.scene.CreateObject("FireTapArea", ctx.gameScreen);
    UiBuilder::Stretch(area);
    // The image is fully transparent and exists to receive taps: the last argument is true here
    // and on the power-up buttons, and false on decoration such as badges, cards and tints.
    UiBuilder::Img(area, Engine::Color::Clear(), "", true);
    area.AddComponent<Btn_RegisterFireTap>();
}

// Under the intro card's number, what it counts: "楼层" (rings, the level's floors).
void RingsCaption(Engine::Scene& scene, GameObject& card) {
    // Shared by the normal and the boss card. Its anchor at 0.42 sits just under the goal number
    // at 0.48, so moving the number on either card means moving the caption as well.
    GameObject& caption = scene.CreateObject("GoalCaption", &card);
    UiBuilder::Place(caption, {0.5f, 0.42f}, {0.5f, 0.42f}, {0, 0}, {600, 80});
    UiBuilder::PlainText(caption, 48, Engine::TextAnchor::MiddleCenter).SetText("楼层");
}

void BuildIntroCards(SceneContext& ctx, const GameTuning& tuning) {
    Engine::Scene& scene = ctx.scene;
    auto& intro = ManagerObject(ctx, "LevelStartSequence").AddComponent<LevelStartSequence>();
    static_cast<LevelStartSequenceTuning&>(intro) = tuning.levelStart;

    GameObject& card = scene.CreateObject("LevelStartScreen", ctx.canvas);
    UiBuilder::Stretch(card);
    UiBuilder::Img(card, Engine::Color{0, 0, 0, 0.35f}, "", false);
    GameObject& level = scene.CreateObject("LevelText", &card);
    UiBuilder::Place(level, {0.5f, 0.6f}, {0.5f, 0.6f}, {0, 0}, {800, 140});
    intro.levelText = &UiBuilder::PlainText(level, 96, Engine::TextAnchor::MiddleCenter);
    GameObject& goal = scene.CreateObject("GoalText", &card);
    UiBuilder::Place(goal, {0.5f, 0.48f}, {0.5f, 0.48f}, {0, 0}, {600, 120});
    intro.goalText = &UiBuilder::PlainText(goal, 80, Engine::TextAnchor::MiddleCenter);
    RingsCaption(scene, card);
    // Each card is built in full and then switched off, so it stays out of sight until it is
    // activated. The sequence keeps pointers to the card and its texts.
    card.SetActive(false);
    intro.levelStartScreen = &card;

    GameObject& boss = scene.CreateObject("LevelStartBoss", ctx.canvas);
    UiBuilder::Stretch(boss);
    UiBuilder::Img(boss, Engine::Color{0.25f, 0, 0, 0.5f}, "", false);
    GameObject& name = scene.CreateObject("BossName", &boss);
    UiBuilder::Place(name, {0.5f, 0.6f}, {0.5f, 0.6f}, {0, 0}, {900, 160});
    intro.bossNameText = &UiBuilder::PlainText(name, 104, Engine::TextAnchor::MiddleCenter);
    GameObject& bossGoal = scene.CreateObject("BossGoalText", &boss);
    UiBuilder::Place(bossGoal, {0.5f, 0.48f}, {0.5f, 0.48f}, {0, 0}, {600, 120});
    intro.bossGoalText = &UiBuilder::PlainText(bossGoal, 80, Engine::TextAnchor::MiddleCenter);
    RingsCaption(scene, boss);
    boss.SetActive(false);
    intro.levelStartBoss = &boss;

    // The tower's entrance plays on the tower root when the tower part has made one.
    GameObject* towerRoot = nullptr;
    auto towers = scene.FindAll<CylinderManager>();
    // The tower's root is used only when exactly one CylinderManager exists and its root is not
    // null. With none, several or a null root, an empty object takes its place, so the intro still
    // has a player to call but the entrance scales nothing visible. The tower therefore has to be
    // built before this runs.
    if (towers.size() == 1) towerRoot = towers.front()->TowerRoot();
    if (!towerRoot) towerRoot = &scene.CreateObject("TowerEntrance", ctx.world);
    auto& entrance = towerRoot->AddComponent<Engine::AnimationPlayer>();
    entrance.defaultClip = TowerStartClip();
    intro.towerStartAnim = &entrance;
}

void BuildSequences(SceneContext& ctx, const GameTuning& tuning) {
    Engine::Scene& scene = ctx.scene;
    ManagerObject(ctx, "GoodHitSequence").AddComponent<GoodHitSequence>();
    auto& badHit = ManagerObject(ctx, "BadHitSequence").AddComponent<BadHitSequence>();
    static_cast<BadHitSequenceTuning&>(badHit) = tuning.badHit;

    auto& win = ManagerObject(ctx, "LevelWinSequence").AddComponent<LevelWinSequence>();
    static_cast<LevelWinSequenceTuning&>(win) = tuning.levelWin;
    // Created on the canvas after the intro cards, so it lies over them. It starts switched off,
    // and the win sequence holds the pointer to it.
    GameObject& flash = scene.CreateObject("ScreenFlash", ctx.canvas);
    UiBuilder::Stretch(flash);
    UiBuilder::Img(flash, Engine::Color{1, 1, 1, 0.6f}, "", false);
    flash.SetActive(false);
    win.screenFlash = &flash;

    auto& lose = ManagerObject(ctx, "LevelLoseSequence").AddComponent<LevelLoseSequence>();
    static_cast<LevelLoseSequenceTuning&>(lose) = tuning.levelLose;
}

void BuildGems(SceneContext& ctx, const GameTuning& tuning, Pooling& pooling) {
    auto& gems = ManagerObject(ctx, "GemManager").AddComponent<GemManager>();
    gems.gemTemplate = &GemTemplate();
    pooling.AddPool(GemTemplate(), tuning.pooling.gems);
    // The counter shows on the front end as well as in play, so it sits outside the game screen.
    GameObject& counter = ctx.scene.CreateObject("GemCounter", ctx.canvas);
    UiBuilder::Place(counter, {0.85f, 0.95f}, {0.85f, 0.95f}, {0, 0}, {240, 80});
    GameObject& icon = ctx.scene.CreateObject("Gem", &counter);
    UiBuilder::Place(icon, {1, 0.5f}, {1, 0.5f}, {-32, 0}, {64, 64});
    UiBuilder::Img(icon, Engine::Color{0.35f, 0.85f, 1, 1}, "ui/gem", false);
    GameObject& count = ctx.scene.CreateObject("Count", &counter);
    // Stretched across the counter but 80 narrower and shifted 40 left, which leaves 240 - 80 =
    // 160 for the number, from 0 to 160. The 64-wide icon is centred 32 from the right edge and
    // covers 176 to 240, so the two stay 16 apart.
    UiBuilder::Place(count, {0, 0}, {1, 1}, {-40, 0}, {-80, 0});
    gems.gemCounterText = &UiBuilder::PlainText(count, 56, Engine::TextAnchor::MiddleRight);
    gems.gemCounterText->SetText("0");
}

void BuildLives(SceneContext& ctx, const GameTuning& tuning) {
    Engine::Scene& scene = ctx.scene;
    auto& lives = ManagerObject(ctx, "Lives").AddComponent<Lives>();
    static_cast<LivesTuning&>(lives) = tuning.lives;
    // Below the pause button (40..160 from the top-left corner), never over it.
    GameObject& row = scene.CreateObject("Lives", ctx.gameScreen);
    // Centred 214 below the top edge with a height of 64, the row spans 182 to 246, which clears
    // the pause button's lower edge at 160 by 22.
    UiBuilder::Place(row, {0, 1}, {0, 1}, {110, -214}, {140, 64});
    for (int i = 0; i < 2; ++i) {
        GameObject& symbol = scene.CreateObject(i == 0 ? "Life0" : "Life1", &row);
        // Centres fall at 32 and 102, so the 64-wide hearts cover 0 to 64 and 70 to 134, inside
        // the row's width of 140. A third heart would need a wider row.
        UiBuilder::Place(symbol, {0, 0.5f}, {0, 0.5f}, {32.0f + 70.0f * static_cast<float>(i), 0}, {64, 64});
        GameObject& filled = scene.CreateObject("Filled", &symbol);
        UiBuilder::Stretch(filled);
        auto& image = UiBuilder::Img(filled, Engine::Color{0.95f, 0.2f, 0.3f, 1}, "heart", false);
        // The player sits on the symbol, not on the heart image, because LoseLifeClip looks for a
        // child named "Filled".
        auto& anim = symbol.AddComponent<Engine::AnimationPlayer>();
        anim.defaultClip = LoseLifeClip();
        auto& life = symbol.AddComponent<LifeObject>();
        life.group = &symbol;
        life.filled = &image;
        life.loseLifeAnim = &anim;
        // Only the first heart starts visible; the second is built and listed but switched off.
        // The list runs from left to right, so index 0 is the leftmost heart.
        if (i > 0) symbol.SetActive(false);
        lives.lifeObjects.push_back(&life);
    }
}

// Works for any button class that has numRemainingText, numRemainingObj and buyMoreObj; Btn_SlowMo
// and Btn_RapidFire are the two used here. The x argument is a fraction of the screen's width,
// used for both anchors so the button keeps its fixed size.
template <class Button>
Button& BuildPowerUpButton(SceneContext& ctx, const char* name, const char* sprite, float x) {
    Engine::Scene& scene = ctx.scene;
    GameObject& obj = scene.CreateObject(name, ctx.gameScreen);
    UiBuilder::Place(obj, {x, 0.07f}, {x, 0.07f}, {0, 0}, {150, 150});
    UiBuilder::Img(obj, Engine::Color::White(), sprite, true);
    auto& button = obj.AddComponent<Button>();
    GameObject& badge = scene.CreateObject("Count", &obj);
    // Centred 10 inside the button's top-right corner with a half width of 30, so the badge sticks
    // out 20 past both edges.
    UiBuilder::Place(badge, {1, 1}, {1, 1}, {-10, -10}, {60, 60});
    UiBuilder::Img(badge, Engine::Color{0.9f, 0.15f, 0.2f, 1}, "badge", false);
    GameObject& count = scene.CreateObject("Text", &badge);
    UiBuilder::Stretch(count);
    button.numRemainingText = &UiBuilder::PlainText(count, 40, Engine::TextAnchor::MiddleCenter);
    button.numRemainingText->SetText("0");
    // Takes exactly the same spot as the count badge, so only one of the two should be active at a
    // time. The button starts with the count showing.
    GameObject& more = scene.CreateObject("BuyMore", &obj);
    UiBuilder::Place(more, {1, 1}, {1, 1}, {-10, -10}, {60, 60});
    UiBuilder::Img(more, Engine::Color{0.2f, 0.75f, 0.3f, 1}, "badge_plus", false);
    more.SetActive(false);
    button.numRemainingObj = &badge;
    button.buyMoreObj = &more;
    return button;
}

void BuildPowerUps(SceneContext& ctx, const GameTuning& tuning) {
    Engine::Scene& scene = ctx.scene;
    auto& manager = ManagerObject(ctx, "PowerUpsManager").AddComponent<PowerUpsManager>();
    static_cast<PowerUpsManagerTuning&>(manager) = tuning.powerUps;
    // The buttons are built before the slow-motion part below, which hangs its glow on the button
    // through this pointer.
    manager.btnSlowMo = &BuildPowerUpButton<Btn_SlowMo>(ctx, "SlowMoButton", "powerup_slowmo", 0.85f);
    manager.btnRapidFire = &BuildPowerUpButton<Btn_RapidFire>(ctx, "RapidFireButton", "powerup_rapidfire", 0.65f);

    ManagerObject(ctx, "RapidFire").AddComponent<RapidFire>();
    auto& slowMo = ManagerObject(ctx, "SlowMo").AddComponent<SlowMo>();
    static_cast<SlowMoTuning&>(slowMo) = tuning.slowMo;

    // Added as the button's last child, so the glow covers the icon and the badge. It does not
    // take taps, which leaves them to the button underneath.
    GameObject& activated = scene.CreateObject("Activated", &manager.btnSlowMo->gameObject());
    UiBuilder::Stretch(activated);
    UiBuilder::Img(activated, Engine::Color{0.5f, 0.8f, 1, 0.8f}, "powerup_glow", false);
    activated.SetActive(false);
    slowMo.btnActivatedObj = &activated;

    // A full-screen tint that fades in and out on real time, as the game itself slows.
    GameObject& fx = scene.CreateObject("SlowMoFx", ctx.canvas);
    UiBuilder::Stretch(fx);
    // Built with alpha 0, so the tint can stay active over the whole screen without being seen
    // until SlowMoOnClip raises it to 0.25.
    UiBuilder::Img(fx, Engine::Color{0.3f, 0.55f, 1, 0}, "", false);
    auto& fxPlayer = fx.AddComponent<Engine::AnimationPlayer>();
    fxPlayer.useUnscaledTime = true;
    slowMo.slowMoFxPlayer = &fxPlayer;
    slowMo.activateClip = SlowMoOnClip();
    slowMo.deactivateClip = SlowMoOffClip();
}

}  // namespace

// The context's world, canvas, game screen and managers parents must be set up before this call,
// and the scene must already hold the one Pooling. The tuning is a local that ends with this
// function: helpers copy values out of it and must not keep pointers into it.
void PlaySceneBuilder::Build(SceneContext& ctx) {
    const GameTuning tuning = ContentLoader::LoadTuning(ctx.contentDir);
    Pooling& pooling = ctx.scene.FindSingle<Pooling>();

    // Must stay ahead of the other helpers that add to the game screen. Created later, the
    // full-screen area would lie over the power-up buttons and take their taps.
    BuildFireTapArea(ctx);
    BuildGun(ctx, tuning, pooling);
    BuildBallColumn(ctx, tuning, pooling);
    BuildIntroCards(ctx, tuning);
    BuildSequences(ctx, tuning);
    BuildGems(ctx, tuning, pooling);
    BuildLives(ctx, tuning);
    BuildPowerUps(ctx, tuning);
    // Needs no tuning and no object pointers from here, so it has no helper of its own.
    ManagerObject(ctx, "Scoring").AddComponent<Scoring>();
}

}  // namespace Ringtower
