/*
 * Lays the groundwork the other scene builders stand on: one object carrying the registries, then
 * the root objects, whose addresses go into the context, then the game flow and the pool under the
 * managers root. It has to run before TowerSceneBuilder, which parents its objects to these roots
 * and looks up the Pooling component made here.
 */
#include "game/scene/SpineSceneBuilder.h"

#include "game/core/flow/GameFlow.h"
#include "game/core/pool/Pooling.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/PowerUps.h"
#include "game/core/registry/Sequences.h"
#include "game/core/registry/Variables.h"
#include "platform/engine/core/Scene.h"

namespace Ringtower {

void SpineSceneBuilder::Build(SceneContext& ctx) {
    Engine::Scene& scene = ctx.scene;
    // Registries come first: they fill in creation order, before anything wakes.
    Engine::GameObject& registries = scene.CreateObject("Registries");
    registries.AddComponent<Core>();
    registries.AddComponent<Levels>();
    registries.AddComponent<Sequences>();
    registries.AddComponent<PowerUps>();
    registries.AddComponent<Variables>();

    // Later builders reach the roots through these pointers. The canvas comes before the three
    // screen roots because they are created as its children.
    ctx.managers = &scene.CreateObject("Managers");
    ctx.world = &scene.CreateObject("World");
    ctx.canvas = &scene.CreateObject("Canvas");
    ctx.gameScreen = &scene.CreateObject("GameScreen", ctx.canvas);
    ctx.frontEnd = &scene.CreateObject("FrontEnd", ctx.canvas);
    ctx.popups = &scene.CreateObject("Popups", ctx.canvas);

    scene.CreateObject("GameFlow", ctx.managers).AddComponent<GameFlow>();
    scene.CreateObject("Pooling", ctx.managers).AddComponent<Pooling>();
}

}  // namespace Ringtower
