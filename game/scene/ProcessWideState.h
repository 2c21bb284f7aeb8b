#pragma once
#include <string>
#include <vector>

namespace Ringtower {

// Every piece of process-wide state the game and the layers under it keep, in one place, with
// who sets it and how it is scoped. Anything new of the kind is added here.
//
// Engine (platform/engine):
// - Services (services/Services.h): the analytics sink, leaderboard and URL opener a host
//   installs (tests: ScopedService), the device queries, and the resources: pictures (with their
//   looks, registered by ScenePictures at each scene build; a later build replaces them), clips
//   and text assets.
// - Log (log/Log.h): the switch, the minimum level (ADManager raises it to info at its Awake, as
//   the host bridge does) and the sink (tests: ScopedLogSink, which restores all three).
// - WallClock (time/WallClock.h): the source of real-world instants (tests: ScopedWallClock;
//   headless runs put it on the fixed-step clock for their length).
// - Canvas and EventSystem (ui/): the awake canvases and the enabled event systems of every
//   scene, always asked for per scene (Canvas::All(scene), EventSystem::current(scene)), so a
//   second scene's canvas or event system never takes another scene's input.
// - Registry (core/Registry.h): which registry filled each kind of slots last.
//
// Host (platform/host): HostBridge::Default(), the bridge of a phone host: its activity (tests:
// ScopedHostActivity) and its queue of messages from the host.
//
// Game: the registries' static slots, Core, Levels, Sequences, PowerUps, Variables (game/core/
// registry), Chests and AudioManager (game/frontend), filled when a scene is created and cleared
// when it goes; ADManager::Instance, set at its Awake and cleared at its OnDestroy; the shared
// animation clips of the scene builders, made once and never changed.
//
// The two libraries a host links beside the game keep their own:
// - Connector (connector/): the signing configuration and the global type-transition table
//   (Velmora.cpp), the single-or-array switch, the connector log's level and sink
//   (log/ConnectorLog.cpp), the request attribute registry (request/APIAttribute.cpp), the
//   cipher's encode prefix (crypto/Encryption.cpp), the file store's salt (store/FilePersistence.cpp).
// - Centre (centre/): VokCenter's instance and interaction event, the Dispatcher's instance, queue
//   and lock (the only state shared with pool threads), VokCenterSettings' cached asset and user
//   fields, Localisation's current language and change event, the wrapper-opened/closed and
//   orientation events.
class ProcessWideState {
public:
    // What still points into a scene: the kinds of registry whose slots are filled, and
    // "ADManager::Instance" when set. Empty whenever no game scene exists.
    static std::vector<std::string> SceneSlotsInUse();
};

}  // namespace Ringtower
