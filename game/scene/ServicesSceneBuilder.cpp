/*
 * Builds the service objects of a scene: saved state, analytics, leaderboard, the link to the
 * host, ads and sound, with the front-end buttons that go with them. Files it names itself are
 * placed in the context's data directory. The host link is chosen before the ad object that
 * receives it is created. Sound is built before the buttons, because the sound settings object
 * keeps pointers to the overlays that the buttons create.
 */
#include "game/scene/ServicesSceneBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "game/frontend/ads/ADManager.h"
#include "game/frontend/ads/AdManagerFacade.h"
#include "game/frontend/ads/InterstitialVideos.h"
#include "game/frontend/analytics/AnalyticsManager.h"
#include "game/frontend/analytics/Btn_Leaderboard.h"
#include "game/frontend/analytics/LeaderboardManager.h"
#include "game/frontend/audio/AudioManager.h"
#include "game/frontend/audio/Audio_CylinderEffects.h"
#include "game/frontend/audio/Audio_EffectFX.h"
#include "game/frontend/audio/Audio_LevelWin.h"
#include "game/frontend/audio/Audio_Music.h"
#include "game/frontend/audio/Audio_PaintSplat.h"
#include "game/frontend/audio/Audio_Settings.h"
#include "game/frontend/audio/Btn_ToggleAudio.h"
#include "game/frontend/save/PlayerStats.h"
#include "game/frontend/save/SaveLoad.h"
#include "game/scene/UiBuilder.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/services/JsonLinesAnalyticsSink.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostBridge.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

namespace Ringtower {
namespace {

using Engine::GameObject;
using Sound = Engine::SoundLook;

// Scene values of the services.
constexpr const char* kAnalyticsFile = "analytics.jsonl";
constexpr const char* kHostLogFile = "host.log";
// Used twice below, as the callback name given to the desktop host and as the name of the object
// that carries ADManager. The two must stay equal, or answers would be addressed to another name.
constexpr const char* kBridgeObjectName = "ADManager";  // where the host sends its answers
// Sources refer to their mixer group by name, so the same constants serve both for adding the
// groups and for assigning the sources.
constexpr const char* kMusicGroup = "Music";
constexpr const char* kSfxGroup = "SFX";

// One sound source on its own object under `parent`, with the sound it makes.
Engine::AudioSource& Source(Engine::Scene& scene, GameObject& parent, const char* name, double seconds,
                            const char* group, Engine::SoundLook look, int variant = 0) {
    // The one name serves both the object and its clip. The returned reference points at a
    // component of a scene object, so the pointers that callers store do not own it.
    GameObject& obj = scene.CreateObject(name, &parent);
    auto& source = obj.AddComponent<Engine::AudioSource>();
    auto clip = std::make_shared<Engine::AudioClip>(name, seconds);
    clip->SetLook(look, variant);
    source.clip = std::move(clip);
    source.outputAudioMixerGroup = group;
    return source;
}

// Builds one child object per sound concern and hangs its sources beneath it. The settings
// component is returned so that the buttons can later fill in its overlay pointers.
Audio_Settings& BuildAudio(SceneContext& ctx) {
    Engine::Scene& scene = ctx.scene;
    GameObject& root = scene.CreateObject("Audio", ctx.managers);
    root.AddComponent<AudioManager>();

    // The mixer is completed here first, since UseMixer takes it over and leaves the local pointer
    // empty. Each group names the parameter it goes with, and both parameters start at 0.
    auto mixer = std::make_unique<Engine::AudioMixer>("Master");
    mixer->ExposeParameter(Audio_Settings::kMusicParameter, 0);
    mixer->ExposeParameter(Audio_Settings::kSfxParameter, 0);
    mixer->AddGroup(kMusicGroup, Audio_Settings::kMusicParameter);
    mixer->AddGroup(kSfxGroup, Audio_Settings::kSfxParameter);
    auto& settings = scene.CreateObject("Audio_Settings", &root).AddComponent<Audio_Settings>();
    settings.UseMixer(std::move(mixer));

    GameObject& musicObj = scene.CreateObject("Audio_Music", &root);
    auto& music = musicObj.AddComponent<Audio_Music>();
    // The 32-second clip loops and is set to start on awake, so nothing here has to play it.
    Engine::AudioSource& track = Source(scene, musicObj, "music", 32, kMusicGroup, Sound::Music);
    track.loop = true;
    track.playOnAwake = true;
    track.volume = 0.6f;
    music.musicSource = &track;

    GameObject& splatObj = scene.CreateObject("Audio_PaintSplat", &root);
    auto& splat = splatObj.AddComponent<Audio_PaintSplat>();
    const char* const splats[] = {"splat1", "splat2", "splat3"};
    // The variant is i + 1, so splat1 to splat3 get variants 1 to 3, while sounds that pass none
    // keep the default 0.
    for (int i = 0; i < 3; ++i)
        splat.splatSounds.push_back(&Source(scene, splatObj, splats[i], 0.4, kSfxGroup, Sound::Splat, i + 1));
    splat.fireSound = &Source(scene, splatObj, "fire", 0.5, kSfxGroup, Sound::Whoosh);
    splat.thudSound = &Source(scene, splatObj, "thud", 0.6, kSfxGroup, Sound::Thud);
    splat.badHitSound = &Source(scene, splatObj, "badHit", 0.7, kSfxGroup, Sound::BadHit);
    splat.gemCollectSound = &Source(scene, splatObj, "gemCollect", 0.5, kSfxGroup, Sound::Gem);

    GameObject& cylObj = scene.CreateObject("Audio_CylinderEffects", &root);
    auto& cyl = cylObj.AddComponent<Audio_CylinderEffects>();
    cyl.cylinderHighlight = &Source(scene, cylObj, "cylinderHighlight", 1.0, kSfxGroup, Sound::Highlight);
    cyl.cylinderImpact = &Source(scene, cylObj, "cylinderImpact", 1.2, kSfxGroup, Sound::Impact);

    GameObject& winObj = scene.CreateObject("Audio_LevelWin", &root);
    auto& win = winObj.AddComponent<Audio_LevelWin>();
    win.levelComplete = &Source(scene, winObj, "levelComplete", 2.0, kSfxGroup, Sound::Fanfare);
    win.levelComplete2 = &Source(scene, winObj, "levelComplete2", 2.0, kSfxGroup, Sound::Sparkle);
    win.playButtonChange = &Source(scene, winObj, "playButtonChange", 0.5, kSfxGroup, Sound::Button);

    GameObject& fxObj = scene.CreateObject("Audio_EffectFX", &root);
    fxObj.AddComponent<Audio_EffectFX>().slowMoActivate =
        &Source(scene, fxObj, "slowMoActivate", 1.0, kSfxGroup, Sound::SlowMo);
    return settings;
}

// A square button in the front end's top-left corner, with an overlay shown while it is off.
GameObject& CornerButton(Engine::Scene& scene, GameObject& parent, const char* name, float x, const char* label,
                         const char* sprite, GameObject** offOverlay) {
    // Gives only the look of a button; the caller adds the component that makes it act. A caller
    // with no off state passes null for offOverlay.
    UiBuilder ui{scene};
    // A dark plate; the picture in its upper part, the label in a strip below it, apart.
    GameObject& obj = ui.Element(name, &parent, {0, 1}, {0, 1}, {x, -90}, {120, 120});
    UiBuilder::Img(obj, Engine::Color{0, 0, 0, 0.45f}, "ui/button_small");
    // The picture hangs from the top edge and the label from the bottom edge of the 120-high
    // plate. With centred pivots the picture spans 6 to 70 below the top and the label 78 to 118,
    // which leaves 8 between them.
    GameObject& icon = ui.Element("Icon", &obj, {0.5f, 1}, {0.5f, 1}, {0, -38}, {64, 64});
    UiBuilder::Img(icon, Engine::Color::White(), sprite, false);
    GameObject& text = ui.Element("Label", &obj, {0, 0}, {1, 0}, {0, 22}, {0, 40});
    UiBuilder::PlainText(text, 30, Engine::TextAnchor::MiddleCenter).SetText(label);
    // The overlay is a child of the icon, so it covers the picture and not the label. It starts
    // inactive, which shows the button as on until something activates the overlay through the
    // pointer handed back.
    if (offOverlay) {
        // Off: a red cross over the picture; the label stays as legible as when on.
        GameObject& off = ui.Fill("Off", &icon);
        UiBuilder::Img(off, Engine::Color{0.95f, 0.25f, 0.28f, 1}, "ui/off_slash", false);
        off.SetActive(false);
        *offOverlay = &off;
    }
    return obj;
}

// The sound switches and the leaderboard button, in a corner of the front end.
void BuildSettingsButtons(SceneContext& ctx, Audio_Settings& settings) {
    // A context without a front end still gets all its sounds, but no buttons, and the overlay
    // pointers in the settings are left as they were.
    if (!ctx.frontEnd) return;
    Engine::Scene& scene = ctx.scene;
    GameObject& panel = UiBuilder(scene).Fill("ServicesButtons", ctx.frontEnd);

    // The buttons are 120 wide and their x values step by 140 (90, 230, 370), which leaves a gap
    // of 20; a fourth in the row would go at 510. The last argument is the settings field that
    // receives this button's overlay.
    GameObject& music = CornerButton(scene, panel, "Btn_ToggleMusic", 90, "音乐", "ui/music", &settings.musicOffGroup);
    // Both sound buttons use the same component, and this flag alone tells it which of the two it
    // switches.
    music.AddComponent<Btn_ToggleAudio>().isMusicToggle = true;
    GameObject& sfx = CornerButton(scene, panel, "Btn_ToggleSFX", 230, "音效", "ui/sfx", &settings.sfxOffGroup);
    sfx.AddComponent<Btn_ToggleAudio>().isMusicToggle = false;
    // The leaderboard button has no off state, hence the null overlay.
    CornerButton(scene, panel, "Btn_Leaderboard", 370, "排行", "ui/leaderboard", nullptr)
        .AddComponent<Btn_Leaderboard>();
}

}  // namespace

// Expects the managers parent to be set in the context, and the front end too if the buttons are
// wanted.
void ServicesSceneBuilder::Build(SceneContext& ctx) {
    Engine::Scene& scene = ctx.scene;
    const Store::DataFolder folder(ctx.dataDir);

    // Saved state.
    scene.CreateObject("SaveLoad", ctx.managers)
        .AddComponent<SaveLoad>()
        .UseStore(std::make_unique<Store::PreferenceStore>(folder));
    scene.CreateObject("PlayerStats", ctx.managers).AddComponent<PlayerStats>();

    // Analytics and the game service.
    scene.CreateObject("AnalyticsManager", ctx.managers)
        .AddComponent<AnalyticsManager>()
        .UseSink(std::make_unique<Engine::JsonLinesAnalyticsSink>(folder.File(kAnalyticsFile)));
    scene.CreateObject("LeaderboardManager", ctx.managers).AddComponent<LeaderboardManager>();

    // The host: a phone host has installed its activity in the process-wide bridge; otherwise
    // this scene gets the desktop stand-in.
    Host::HostBridge* bridge = nullptr;
    // Checked once per build. With an activity installed, no DesktopHost is created and the bridge
    // handed to ADManager below stays null.
    if (!Host::HostBridge::Default().hasActivity()) {
        Host::DesktopHostOptions host;
        host.videoResult = ctx.videoResult;
        host.videoDelaySeconds = ctx.videoDelaySeconds;
        host.callbackObject = kBridgeObjectName;
        auto& desktop = scene.CreateObject("DesktopHost", ctx.managers).AddComponent<Host::DesktopHost>();
        desktop.Configure(host, folder.File(kHostLogFile));
        // The bridge is reached through the DesktopHost component, so ADManager receives a pointer
        // it does not own.
        bridge = &desktop.bridge();
    }
    // ADManager and AdManager are two separate components on two objects whose names differ only
    // in case. Host answers are addressed to this first one.
    scene.CreateObject(kBridgeObjectName, ctx.managers).AddComponent<ADManager>().bridge = bridge;
    scene.CreateObject("AdManager", ctx.managers).AddComponent<AdManager>();
    scene.CreateObject("InterstitialVideos", ctx.managers).AddComponent<InterstitialVideos>();

    Audio_Settings& settings = BuildAudio(ctx);
    BuildSettingsButtons(ctx, settings);
}

}  // namespace Ringtower
