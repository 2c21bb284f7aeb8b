/*
 * Turns the authored content into the scene objects of the levels, the colours and the tower. The
 * content is loaded once into a local value; the levels and colours steps move their lists out of
 * it, while the tuning is only copied and stays readable for the tower step. Rings and sections
 * are not built directly: each is described by a template whose function makes the object tree and
 * hands its parts to the component, and both templates are registered with the pool. The managers,
 * world and canvas roots and the Pooling component must exist beforehand.
 */
#include "game/scene/TowerSceneBuilder.h"

#include <memory>
#include <utility>

#include "game/content/ContentLoader.h"
#include "game/core/colours/ColorManager.h"
#include "game/core/colours/Variables_Color.h"
#include "game/core/levels/LevelData.h"
#include "game/core/levels/LevelDifficulty.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/Levels_BossLevels.h"
#include "game/core/pool/Pooling.h"
#include "game/core/spin/SpinManager.h"
#include "game/core/tower/Cylinder.h"
#include "game/core/tower/CylinderManager.h"
#include "game/core/tower/CylinderSection.h"
#include "game/core/tower/NextCylinder.h"
#include "game/core/tower/NextCylinderSequence.h"
#include "game/scene/ScenePictures.h"
#include "game/scene/UiBuilder.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/render/AnimationClip.h"
#include "platform/engine/render/AnimationPlayer.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/services/Services.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {
namespace {
using Engine::AnimatedProperty;
using Engine::AnimationCurve;
using Engine::Vector3;

// Each call makes a separate material, so a colour set on one does not reach another made with the
// same arguments.
std::shared_ptr<Engine::Material> MakeMaterial(const char* name, Engine::Color colour, const char* shader) {
    auto m = std::make_shared<Engine::Material>(name, colour);
    m->shader = shader;
    return m;
}

// The material may be null: the templates pass nullptr for the painted parts, whose paint is not
// known while the template is being described.
Engine::Renderer& AddRenderer(Engine::GameObject& obj, const char* mesh, std::shared_ptr<Engine::Material> material) {
    auto& r = obj.AddComponent<Engine::Renderer>();
    r.mesh = mesh;
    r.SetSharedMaterial(std::move(material));
    return r;
}

// One curve drives all three axes, so the target keeps its proportions. The path names a child of
// the object that holds the animation player.
void ScaleCurves(Engine::AnimationClip& clip, const char* path, const AnimationCurve& curve) {
    clip.SetCurve(path, AnimatedProperty::LocalScaleX, curve);
    clip.SetCurve(path, AnimatedProperty::LocalScaleY, curve);
    clip.SetCurve(path, AnimatedProperty::LocalScaleZ, curve);
}

Engine::Text& MakeLabel(Engine::Scene& scene, Engine::GameObject* parent, const char* name, Engine::Vector2 pos,
                        Engine::TextAnchor alignment) {
    UiBuilder ui{scene};
    Engine::GameObject& obj = ui.Element(name, parent, {0.5f, 1.0f}, {0.5f, 1.0f}, pos, {160, 80});
    Engine::Text& text = UiBuilder::PlainText(obj, 56, alignment);
    text.fontStyle = Engine::Text::FontStyle::Bold;
    return text;
}

// Moves the rotation, pre-splat and boss lists out of the content, so no later step may read them.
void BuildLevels(SceneContext& ctx, GameContent& content) {
    Engine::GameObject& obj = ctx.scene.CreateObject("Levels", ctx.managers);
    auto& manager = obj.AddComponent<LevelManager>();
    auto& difficulty = obj.AddComponent<LevelDifficulty>();
    // The component derives from its tuning struct. Assigning through a reference to that base
    // replaces the tuning fields and leaves the component's other fields alone.
    static_cast<LevelDifficultyTuning&>(difficulty) = content.tuning.levelDifficulty;
    auto& data = obj.AddComponent<LevelData>();
    data._rotationList = std::move(content.rotations);
    data._preSplatList = std::move(content.preSplats);
    auto& bosses = obj.AddComponent<Levels_BossLevels>();
    static_cast<BossLevelsTuning&>(bosses) = content.tuning.bossLevels;
    bosses.bossLevelList = std::move(content.bosses);

    // Rings done and rings to do, at the top of the game screen: "3" and " / 5".
    Engine::GameObject* screen = ctx.gameScreen ? ctx.gameScreen : ctx.canvas;
    // The two boxes are 160 wide and centred at x -80 and 80, so they meet exactly at the middle
    // of the screen. Right alignment on the left box and left alignment on the right one keep the
    // numbers together however many digits they have.
    manager.floorsDoneText = &MakeLabel(ctx.scene, screen, "FloorsDone", {-80, -160}, Engine::TextAnchor::MiddleRight);
    manager.floorsToDoText = &MakeLabel(ctx.scene, screen, "FloorsToDo", {80, -160}, Engine::TextAnchor::MiddleLeft);
}

void BuildColours(SceneContext& ctx, GameContent& content) {
    Engine::GameObject& obj = ctx.scene.CreateObject("Colours", ctx.managers);
    auto& variables = obj.AddComponent<Variables_Color>();
    // The schemes have to be in place before the first one is asked for at the end of this method.
    variables._colorSchemes = std::move(content.colorSchemes);

    // Every material and the fog image are assigned to the manager before a scheme is applied
    // below, so that it finds all its targets.
    auto& colours = obj.AddComponent<ColorManager>();
    colours.baseMaterial = MakeMaterial("RingPaint", Engine::Color::White(), "paint");
    colours.paintBallMat = MakeMaterial("PaintBall", Engine::Color::White(), "paint");
    colours.paintSplatParticles = MakeMaterial("SplatParticles", Engine::Color::White(), "particle");
    colours.paintSplatParticles->SetColor(Engine::Material::kTintColor, Engine::Color::White());
    colours.backgroundMat = MakeMaterial("Background", Engine::Color::White(), "unlit");
    colours.badHitMaterial = MakeMaterial("BadHit", Engine::Color::Black(), "paint");

    // The scheme's background, far behind the tower on the side away from the gun.
    Engine::GameObject& background = ctx.scene.CreateObject("Background", ctx.world);
    background.transform().localPosition = {0, 0, 12};
    background.transform().localScale = {30, 50, 1};
    AddRenderer(background, "quad", colours.backgroundMat).sortingOrder = -100;

    // The fog gradient lies under every other screen element and never takes a tap.
    Engine::GameObject& fog = ctx.scene.CreateObject("FogGradient", ctx.canvas);
    // The canvas already has the game screen, front end and popups as children when the spine
    // builder has run, so the fog must be moved to the first place instead of staying last.
    fog.transform().SetSiblingIndex(0);
    fog.AddComponent<Engine::RectTransform>().Stretch();
    auto& fogImage = fog.AddComponent<Engine::Image>();
    fogImage.sprite = "ui/fog_gradient";
    fogImage.raycastTarget = false;
    colours.fogGradientSprite = &fogImage;

    // Until the shop restores the player's choice, a new player's scheme.
    colours.SetColorScheme(variables.GetColorScheme(0), false);
}

// The material and the clips are made once and captured as shared pointers, so all sections built
// from this template share them. Only the object tree is made anew on each run of the function.
// The height is captured as a plain number, so the template does not depend on the tuning after
// this method returns.
std::shared_ptr<const Engine::Template> MakeSectionTemplate(const GameTuning& tuning) {
    const float height = tuning.nextCylinder.CylinderYScale;
    auto unpainted = MakeMaterial("SectionUnpainted", {0.92f, 0.92f, 0.94f, 1}, "unlit");

    auto splat = std::make_shared<Engine::AnimationClip>("SectionSplat");
    // The splat starts at 0.3 of full size, overshoots to 1.1 at time 0.15 and settles at 1 at
    // 0.25.
    ScaleCurves(*splat, "Paint", AnimationCurve{{0, 0.3f}, {0.15f, 1.1f}, {0.25f, 1.0f}});
    auto fill = std::make_shared<Engine::AnimationClip>("SectionFill");
    // The fill grows from nothing to full size at time 0.3, without an overshoot.
    ScaleCurves(*fill, "Paint", AnimationCurve{{0, 0.0f}, {0.3f, 1.0f}});
    Engine::AnimationPlayer::ClipPtr splatClip = splat, fillClip = fill;

    return std::make_shared<Engine::Template>("CylinderSection", [=](Engine::GameObject& root) {
        Engine::Scene& scene = root.scene();
        auto& section = root.AddComponent<CylinderSection>();
        // A section's arc lies about its local z axis, so the radius scales x and y and the height
        // scales z. The ring template has its height in y instead.
        const Vector3 meshScale{TowerSceneBuilder::kRingRadius, TowerSceneBuilder::kRingRadius, height};

        Engine::GameObject& before = scene.CreateObject("Before", &root);
        before.transform().localScale = meshScale;
        AddRenderer(before, "section", unpainted);

        Engine::GameObject& after = scene.CreateObject("After", &root);
        // The clips write the scale of Paint, so the real size sits on the Mesh child. At the end
        // of a clip Paint is at 1 and the mesh shows at 1 x 1.2, the ring radius; with both on one
        // object the curve would overwrite the 1.2.
        Engine::GameObject& paint = scene.CreateObject("Paint", &after);
        Engine::GameObject& paintMesh = scene.CreateObject("Mesh", &paint);
        paintMesh.transform().localScale = meshScale;
        section.paintModelRenderer = &AddRenderer(paintMesh, "section", nullptr);
        // The player belongs on After because the clips' path "Paint" is looked up from the object
        // that holds it.
        section.paintSplatAnimation = &after.AddComponent<Engine::AnimationPlayer>();
        section.paintSplatAnimation->AddClip(splatClip);
        section.paintSplatAnimation->AddClip(fillClip);
        // A new section shows only its unpainted model. The painted one is switched off after its
        // parts are complete.
        after.SetActive(false);

        Engine::GameObject& splash = scene.CreateObject("SplatParticles", &root);
        // The arc is centred on local -y, so this point is the middle of the section's outer
        // surface. The detector below uses the same point.
        splash.transform().localPosition = {0, -TowerSceneBuilder::kRingRadius, 0};
        auto& particles = splash.AddComponent<Engine::ParticleSystem>();
        particles.burstCount = 12;
        // No steady emission: the 12 particles of the burst are all there are, which stays under
        // the limit of 16.
        particles.rateOverTime = 0;
        particles.startLifetime = 0.6f;
        particles.startSpeed = 2.5f;
        particles.startSize = 0.08f;
        particles.gravityModifier = 0.6f;
        particles.maxParticles = 16;
        splash.SetActive(false);

        Engine::GameObject& detector = scene.CreateObject("Detector", &root);
        detector.transform().localPosition = {0, -TowerSceneBuilder::kRingRadius, 0};
        Engine::GameObject& gemPoint = scene.CreateObject("GemPoint", &root);
        // With a radius of 1.2 and an offset of 0.08 the gem point lies at y -1.28, just outside
        // the surface.
        gemPoint.transform().localPosition = {0, -(TowerSceneBuilder::kRingRadius + TowerSceneBuilder::kGemOffset), 0};

        // These pointers refer to the objects made in this run of the function, so each section
        // holds its own parts, while the two clips are shared.
        section.beforeModel = &before;
        section.afterModel = &after;
        section.splatClip = splatClip;
        section.fillClip = fillClip;
        section.splatParticles = &splash;
        section.particles = &particles;
        section.detector = &detector.transform();
        section.gemPoint = &gemPoint.transform();
    });
}

std::shared_ptr<const Engine::Template> MakeRingTemplate(const GameTuning& tuning,
                                                         std::shared_ptr<const Engine::Template> sectionTemplate) {
    const float height = tuning.nextCylinder.CylinderYScale;
    // A ring's mesh lies about its local y axis, so the height goes into y and the radius into x
    // and z.
    const Vector3 ringScale{TowerSceneBuilder::kRingRadius, height, TowerSceneBuilder::kRingRadius};
    auto glow = MakeMaterial("RingGlow", {1, 1, 1, 0.6f}, "additive");
    auto wave = MakeMaterial("RingWave", {1, 1, 1, 0.5f}, "additive");
    auto waveClip = std::make_shared<Engine::AnimationClip>("RingWave");
    // The wave spreads outwards in x and z, from 1.2 to 1.2 x 1.8 = 2.16 over 0.5.
    waveClip->SetCurve("", AnimatedProperty::LocalScaleX,
                       AnimationCurve::Linear(0, ringScale.x, 0.5f, ringScale.x * 1.8f));
    // The clip holds y at 0.1, so a playing wave is equally flat whatever height the tuning gives
    // the ring.
    waveClip->SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::Constant(0, 0.5f, 0.1f));
    waveClip->SetCurve("", AnimatedProperty::LocalScaleZ,
                       AnimationCurve::Linear(0, ringScale.z, 0.5f, ringScale.z * 1.8f));
    Engine::AnimationPlayer::ClipPtr waveClipPtr = waveClip;

    return std::make_shared<Engine::Template>("Cylinder", [=](Engine::GameObject& root) {
        Engine::Scene& scene = root.scene();
        auto& ring = root.AddComponent<Cylinder>();
        // The ring gets the template of its sections, not the sections themselves; none are
        // created here.
        ring.sectionTemplate = sectionTemplate;

        Engine::GameObject& ringWave = scene.CreateObject("RingWave", &root);
        ringWave.transform().localScale = ringScale;
        AddRenderer(ringWave, "ring_wave", wave);
        auto& waveAnim = ringWave.AddComponent<Engine::AnimationPlayer>();
        waveAnim.defaultClip = waveClipPtr;
        // The player is set to start by itself and the object is switched off right after, which
        // leaves activating the object as the trigger for the wave.
        waveAnim.playAutomatically = true;
        ringWave.SetActive(false);

        Engine::GameObject& complete = scene.CreateObject("CylinderComplete", &root);
        complete.transform().localScale = ringScale;
        // The full ring has no material yet. The component keeps the renderer so that one can be
        // set on it later.
        ring.cylinderCompleteRenderer = &AddRenderer(complete, "ring", nullptr);
        complete.SetActive(false);

        Engine::GameObject& fireworks = scene.CreateObject("Fireworks", &root);
        // The burst starts one ring height above the ring's origin.
        fireworks.transform().localPosition = {0, height, 0};
        auto& burst = fireworks.AddComponent<Engine::ParticleSystem>();
        burst.burstCount = 40;
        burst.rateOverTime = 0;
        burst.startLifetime = 1.2f;
        burst.startSpeed = 4;
        burst.startSize = 0.1f;
        burst.gravityModifier = 0.3f;
        // Spreads the burst over the ring's radius instead of a single point. Its 40 particles fit
        // within the limit of 48.
        burst.shapeRadius = TowerSceneBuilder::kRingRadius;
        burst.maxParticles = 48;
        fireworks.SetActive(false);

        Engine::GameObject& glowObj = scene.CreateObject("CylinderGlow", &root);
        // The glow is 5% wider than the ring, 1.26 against 1.2, so its surface does not coincide
        // with that of the completed ring. The height stays the same.
        glowObj.transform().localScale = Vector3{ringScale.x * 1.05f, ringScale.y, ringScale.z * 1.05f};
        AddRenderer(glowObj, "ring_glow", glow);
        glowObj.SetActive(false);

        ring.ringWave = &ringWave;
        ring.cylinderComplete = &complete;
        ring.fireworks = &fireworks;
        ring.cylinderGlow = &glowObj;
    });
}

void BuildTower(SceneContext& ctx, GameContent& content) {
    Engine::Scene& scene = ctx.scene;
    const GameTuning& tuning = content.tuning;

    auto& settings = scene.CreateObject("NextCylinder", ctx.managers).AddComponent<NextCylinder>();
    static_cast<NextCylinderTuning&>(settings) = tuning.nextCylinder;
    scene.CreateObject("NextCylinderSequence", ctx.managers).AddComponent<NextCylinderSequence>();
    scene.CreateObject("SpinManager", ctx.managers).AddComponent<SpinManager>();

    auto& tower = scene.CreateObject("CylinderManager", ctx.managers).AddComponent<CylinderManager>();
    tower.towerRoot = &scene.CreateObject("Tower", ctx.world);
    // One section template goes both into the ring template and into the pool, so the two refer to
    // the same object. Making a second one for the pool would break that link.
    auto sectionTemplate = MakeSectionTemplate(tuning);
    tower.cylinderRootTemplate = MakeRingTemplate(tuning, sectionTemplate);

    // Finds the pool that SpineSceneBuilder creates, so that builder has to run first.
    Pooling& pool = scene.FindSingle<Pooling>();
    // The pool receives plain references. The manager keeps the ring template alive, and the ring
    // template's function holds a shared pointer to the section template, so both outlive this
    // method.
    pool.AddPool(*tower.cylinderRootTemplate, tuning.pooling.cylinders);
    pool.AddPool(*sectionTemplate, tuning.pooling.sections);
}
}  // namespace

void TowerSceneBuilder::Build(SceneContext& ctx) {
    // Loading comes before any object is created, so content that breaks a rule throws while this
    // builder has not yet touched the scene.
    GameContent content = ContentLoader::Load(ctx.contentDir);
    // The pictures are registered while the content is still whole; the steps after this one move
    // lists out of it.
    ScenePictures::Register(Engine::Services::resources(), content);
    BuildLevels(ctx, content);
    BuildColours(ctx, content);
    BuildTower(ctx, content);
}

}  // namespace Ringtower
