// The game in a web page: the URL's query as its command line, the saves in IndexedDB, the frames
// on the browser's animation frame. window.ringtower says what the game is doing.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <emscripten.h>

#include "apps/ringtower/GameSceneFactory.h"
#include "apps/ringtower/HeadlessRunner.h"
#include "apps/ringtower/PlaySession.h"
#include "apps/ringtower/RingtowerOptions.h"
#include "apps/ringtower/web/PageQuery.h"
#include "game/autoplay/AutoplayRunner.h"
#include "game/core/gems/GemManager.h"
#include "game/core/gun/PaintGun.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/frontend/save/SaveLoad.h"
#include "platform/engine/time/WallClock.h"
#include "platform/store/PreferenceStore.h"
#include "platform/web/PageLoop.h"
#include "platform/web/store/IndexedDbSaves.h"

#ifndef RINGTOWER_PAGE_FONT
// The build may define both paths itself; these defaults are absolute paths in the page's virtual
// file system.
#define RINGTOWER_PAGE_FONT "/fonts/game.ttf"
#endif
#ifndef RINGTOWER_PAGE_CONTENT
#define RINGTOWER_PAGE_CONTENT "/content"
#endif

namespace {

std::string Query() {
    char* text = reinterpret_cast<char*>(
        static_cast<std::intptr_t>(EM_ASM_INT({ return allocateUTF8(location.search || ""); })));
    // The JavaScript side allocated the text on the C heap, so it is copied and then freed here.
    std::string query(text);
    std::free(text);
    return query;
}

// window.ringtower: what a test, or a person in the console, reads of the game.
void Publish(const char* key, const std::string& value) {
    // Only sets a key, so the page must have created window.ringtower beforehand. Both strings are
    // copied into JavaScript strings during the call.
    EM_ASM({ window.ringtower[UTF8ToString($0)] = UTF8ToString($1); }, key, value.c_str());
}

// The error is published before the page's handler is called, because the handler is given
// window.ringtower.error. A page without a handler still has the console line and the key.
void Fail(const std::string& why) {
    std::cerr << "ringtower: " << why << "\n";
    Publish("error", why);
    EM_ASM({
        if (window.ringtowerShowError) window.ringtowerShowError(window.ringtower.error);
    });
}

// Everything the frames need; it lives on after main returns.
struct Page {
    // Declared in the order they are built: the session and the loop are both made from the game,
    // and members are destroyed in reverse, so the game goes last.
    std::unique_ptr<Ringtower::GameScene> game;
    std::unique_ptr<RingtowerApp::PlaySession> play;
    std::unique_ptr<Web::PageLoop> loop;
};

// One object shared by main, the frame hooks and the exported function, made on the first call.
Page& ThePage() {
    static Page page;
    return page;
}

// Reads the session and the loop without checking them, so both must be set before the first frame
// is published.
void PublishFrame(const Page& page, std::int64_t frame) {
    const Store::PreferenceStore& store = *Ringtower::Core::SaveLoad->store;
    // False for a store that does not persist, and also for one that does but has counted a failed
    // write.
    const bool stored = store.isPersistent() && store.failedWrites() == 0;
    // Arguments are numbered by position, so $5 is the stored flag and $6 and $7 are shots and
    // presses. The 64-bit counts cross as doubles, which hold whole numbers exactly up to 2^53.
    // The level is published counting from 1.
    EM_ASM(
        {
            const r = window.ringtower;
            r.frame = $0;
            r.level = $1;
            r.gems = $2;
            r.won = $3;
            r.lost = $4;
            r.shots = $6;
            r.presses = $7;
            r.storeWritable = !!$5;
            // Milliseconds from the navigation to the first frame drawn.
            if (!r.ready) r.firstFrameMs = performance.now();
            r.ready = true;
        },
        static_cast<double>(frame), Ringtower::Levels::Manager->CurrentLevel + 1, Ringtower::Core::GemManager->Gems,
        page.play->won(), page.play->lost(), stored ? 1 : 0,
        static_cast<double>(Ringtower::Core::PaintGun->ShotsFired()), static_cast<double>(page.loop->presses()));
}

}  // namespace

// Sets the game up in a fixed order: query, options, save folder, game, session, loop. A failure
// on the way is shown through Fail and main still returns 0, with no frames started.
int main() {
    using namespace RingtowerApp;
    const PageQuery query = PageQuery::Parse(Query());
    for (const std::string& key : query.ignored) std::cerr << "ringtower: the page has no option '" << key << "'\n";
    if (!query.error.empty()) {
        Fail(query.error);
        return 0;
    }
    std::vector<char*> argv;
    // A copy, because the parser wants writable char pointers. argv points into these strings, so
    // they must not be changed or resized until parsing is over.
    std::vector<std::string> arguments = query.arguments;
    for (std::string& a : arguments) argv.push_back(a.data());
    RingtowerOptions options;
    // A code means there is nothing to play; zero is an ending without error, so nothing is shown
    // as a failure.
    if (const auto code = ParseOptions(static_cast<int>(argv.size()), argv.data(), options)) {
        if (*code != 0) Fail("the page's options are not valid (see the console)");
        return 0;
    }
    if (!Web::IndexedDbSaves::Available())
        std::cerr << "ringtower: saves are kept for this page only: " << Web::IndexedDbSaves::Problem() << "\n";
    // The save name is a single folder name by now, since Parse refuses others, so each name gets
    // its own data folder.
    options.dataDir = std::string(Web::IndexedDbSaves::kFolder) + "/" + query.save;
    options.contentDir = RINGTOWER_PAGE_CONTENT;

    Page& page = ThePage();
    try {
        page.game = MakeGameScene(options);
    } catch (const std::exception& e) {
        Fail(e.what());
        return 0;
    }
    // Must come after MakeGameScene, as the store is reached through the game's SaveLoad.
    Web::IndexedDbSaves::Follow(*Ringtower::Core::SaveLoad->store);

    Web::PageOptions o;
    o.fontPath = RINGTOWER_PAGE_FONT;
    o.frames = options.frames;
    o.keepFrameTimes = query.stats;
    // A counted run, and the bot's, repeat exactly: a fixed step, with the device clock following
    // it, as headless (the bot plays the same game as `ringtower --headless --autoplay` then).
    if (options.frames || options.autoplay) {
        o.fixedStep = 1.0 / 60.0;
        o.stepsPerFrame = query.speed;
        const auto start = std::chrono::system_clock::now();
        // The clock is the start time plus the scene's unscaled time, so 120 steps of 1/60 s move
        // it by two seconds however long they took to draw.
        Engine::WallClock::SetSource([start, &page] {
            return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               std::chrono::duration<double>(page.game->scene().clock().unscaledTime()));
        });
    }
    o.mixer = &PlaySession::Mixer;
    o.pictureColours = PlaySession::PictureColours();
    // Stays empty for a person's game.
    std::optional<Ringtower::AutoplayOptions> autoplay;
    if (options.autoplay) {
        autoplay = AutoplayOptionsFrom(options);
        autoplay->maxFrames = 0;  // the page counts the frames itself
    }
    page.play = std::make_unique<PlaySession>(*page.game, autoplay, std::cout);

    Web::PageHooks hooks;
    // The hooks run after main has returned. They may refer to page, which is static, but a local
    // such as the bounded flag has to be captured by value.
    hooks.step = [&page](double seconds) { page.play->Step(seconds); };
    hooks.linkNotOpened = [&page] { page.play->LinkNotOpened(); };
    // Publishes before deciding whether to go on, so the figures of the last frame are on the page
    // when the run ends.
    hooks.afterFrame = [&page, bounded = options.frames.has_value()](std::int64_t frame) {
        PublishFrame(page, frame);
        const bool go = page.play->KeepGoing(bounded);
        if (!go && page.play->autoplay()) Ringtower::PrintAutoplaySummary(page.play->summary(), std::cout);
        return go;
    };
    page.loop = std::make_unique<Web::PageLoop>(page.game->scene(), o, hooks);
    if (!page.loop->ok()) {
        Fail(page.loop->error());
        return 0;
    }
    page.loop->Start();
    return 0;
}

// For the frame-time figures (with ?stats): [steps, step ms, frame ms] of each frame drawn so far.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ringtower_frame_times() {
    // Static so that the pointer outlives the call; the next call overwrites the text, so the
    // caller must copy it first.
    static std::string out;
    out = "[";
    // Before the loop exists the answer is an empty list.
    if (ThePage().loop)
        for (const Web::PageLoop::FrameTime& t : ThePage().loop->frameTimes()) {
            if (out.size() > 1) out += ',';
            out +=
                "[" + std::to_string(t.steps) + "," + std::to_string(t.stepMs) + "," + std::to_string(t.totalMs) + "]";
        }
    out += ']';
    return out.c_str();
}
