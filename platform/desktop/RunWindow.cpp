/*
 * Runs a scene in a desktop window, from reading the options to the exit code. Setup goes from the
 * input script over the window to the renderer, sound and link handling, each built on what came
 * before. The loop then takes every frame through input, step, layout, drawing, sound and
 * presenting, in that order, since each stage uses the result of the earlier ones. Reports that
 * need the whole run, such as the label dump and the statistics, are written after the loop.
 */
#include "platform/desktop/RunWindow.h"

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

#include "platform/desktop/audio/OpenAlAudio.h"
#include "platform/desktop/capture/Screenshot.h"
#include "platform/desktop/capture/TextDump.h"
#include "platform/desktop/input/InputPump.h"
#include "platform/desktop/input/InputScript.h"
#include "platform/desktop/input/ScriptedInput.h"
#include "platform/desktop/links/SystemUrlOpener.h"
#include "platform/desktop/render/SdlRenderDevice.h"
#include "platform/desktop/stats/FrameStats.h"
#include "platform/desktop/terminal/LibraryNoise.h"
#include "platform/desktop/window/SdlWindow.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/services/Device.h"
#include "platform/engine/services/Services.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Letterbox.h"

#ifndef RINGTOWER_DEFAULT_FONT
// Used when options.fontPath is empty; a build can define the macro itself to name another font.
#define RINGTOWER_DEFAULT_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
#endif

namespace Desktop {
namespace {

// The time a CPU clock has counted, in milliseconds: 2 s and 500,000,000 ns give 2500. The clocks
// used here count processor time, so sleeping between frames adds next to nothing.
double CpuMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Waits until `settled` says so, or the limit is up (false then).
bool Settle(const std::function<bool()>& settled, double limitSeconds) {
    // The deadline is fixed once, on a clock that does not jump when the system time is changed.
    // `settled` is asked before the deadline is looked at, so finished work counts even with a
    // limit of 0.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!settled()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace

int RunWindow(Engine::Scene& scene, const DesktopOptions& options, FrameHooks hooks) {
    // The script is read before anything is opened, so a bad one ends the run without a window
    // flashing up.
    std::vector<InputScript::Event> scripted;
    if (!options.inputScript.empty()) {
        std::string error;
        if (!InputScript::Load(options.inputScript, options.gameWidth, options.gameHeight, scripted, error)) {
            std::cerr << options.title << ": input script " << error << "\n";
            return 2;
        }
    }
    // Set before the sound opens, because OpenAlAudio creates LibraryNoise objects while it looks
    // for a device.
    LibraryNoise::SetLogFile(options.logFile);
    // Fixed-step runs do not follow real time, so they go without vertical sync and are not held
    // to the display's rate.
    SdlWindow window(options.title, options.windowWidth, options.windowHeight, options.vsync && options.fixedStep <= 0);
    if (!window.ok()) {
        std::cerr << options.title << ": " << window.error();
        if (window.noDisplay()) std::cerr << "; " << options.noDisplayHint;
        std::cerr << "\n";
        // A missing display gives 2 and any other window failure 1, so a calling script can tell
        // them apart.
        return window.noDisplay() ? 2 : 1;
    }
    // The game lays out in its portrait resolution whatever the window's size.
    scene.input().SetScreenSize({static_cast<float>(options.gameWidth), static_cast<float>(options.gameHeight)});
    Engine::Services::device().SetScreenSize(options.gameWidth, options.gameHeight);
    Engine::Services::device().dpi = window.DisplayDpi();

    SdlRenderDevice device(window.renderer());
    Render::FrameRenderer frame(device, options.fontPath.empty() ? RINGTOWER_DEFAULT_FONT : options.fontPath);
    for (const auto& [name, colours] : options.pictureColours) frame.pictures().SetPalette(name, colours);
    frame.RecordTexts(!options.dumpTextsPath.empty());
    std::unique_ptr<OpenAlAudio> audio;
    if (options.audio) audio = std::make_unique<OpenAlAudio>();
    InputPump pump;
    pump.StopTextInput();
    if (!scripted.empty()) pump.OnlyMouse(ScriptedInput::kMouseId);
    // Moves the events out of `scripted`, which is why the emptiness test comes first.
    ScriptedInput script(std::move(scripted));
    // Links the game or the centre opens go to the system's browser and mail program.
    SystemUrlOpener links;
    // Declared after `links`, so it is destroyed before the opener it refers to.
    SystemUrlOpener::Installation linksInstalled(links);
    FrameStats stats;
    if (!hooks.step) hooks.step = [&scene](double s) { scene.Step(s); };

    auto layout = [&] {
        int w = 0, h = 0;
        window.OutputSize(w, h);
        return Render::Letterbox::Fit(w, h, options.gameWidth, options.gameHeight);
    };
    Render::Letterbox box = layout();
    float rx = 1, ry = 1;
    window.PixelRatio(rx, ry);

    // Sounds are converted here, ahead of the loop, so that the first frames do not pay for it.
    // The index has to be rebuilt first, as nothing has been drawn yet to fill it.
    if (audio) {
        frame.index().Rebuild(scene);
        audio->Prepare(frame.index().audioSources());
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::int64_t frames = 0;
    int exitCode = 0;
    bool running = true;
    // Goes false for good after one wait in vain; without a hook it is false from the start.
    bool settling = static_cast<bool>(hooks.settled);
    while (running) {
        double t0 = CpuMs(CLOCK_THREAD_CPUTIME_ID), p0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        // `frames` counts finished frames, so the one being made is frames + 1 and the first pass
        // plays the events of frame 1. They are pushed before the poll below so that they arrive
        // in the frame they are due.
        if (std::string error; !script.PushDue(frames + 1, window.window(), box, rx, ry, error)) {
            std::cerr << options.title << ": input script " << options.inputScript << ": " << error << "\n";
            exitCode = 1;
            break;
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) pump.Handle(e, box, rx, ry, scene.input());
        // Leaves before the step: the unfinished frame is not counted, and no screenshot is taken.
        if (pump.quitRequested()) break;
        if (pump.resized()) {
            box = layout();
            window.PixelRatio(rx, ry);
        }
        pump.BeginFrame(scene.input());

        auto now = Clock::now();
        // Measured from the start of the previous frame, so it includes that frame's work and its
        // sleep.
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (options.fixedStep > 0) {
            dt = options.fixedStep;
            // Work that outlasts the limit once may never end: the run stops waiting for it.
            if (settling && !Settle(hooks.settled, options.settleSeconds)) {
                std::cerr << options.title << ": frame " << frames + 1 << " went on with work still in flight after "
                          << options.settleSeconds << " s; later frames do not wait\n";
                settling = false;
            }
        }
        // After a stall of 0.5 s the game advances by 0.1 s with the default limit, instead of
        // leaping ahead.
        if (dt > options.maxFrameSeconds) dt = options.maxFrameSeconds;
        FrameStats::Phases phases;
        double c0 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        hooks.step(dt);
        if (links.TakeFailures() > 0) {
            if (hooks.linkNotOpened)
                hooks.linkNotOpened();
            else
                std::cerr << options.title << ": a link could not be opened (no browser or mail program?); see "
                          << (options.logFile.empty() ? std::string("the terminal") : options.logFile) << "\n";
        }
        // A step hook may change elements after the scene's own frame: draw them laid out.
        scene.RunLayout();
        pump.SyncTextInput(scene.input());
        double c1 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        frame.Draw(scene, box);
        double c2 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        if (audio) audio->Sync(frame.index().audioSources(), options.mixer ? options.mixer() : nullptr);
        double c3 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        phases.step = c1 - c0;
        phases.draw = c2 - c1;
        phases.audio = c3 - c2;
        ++frames;
        // The count already includes this frame, so a limit of 3 ends the run on the third pass.
        // The afterFrame hook is still called on that pass and can also end the run itself.
        bool last_frame = options.frames && frames >= *options.frames;
        if (hooks.afterFrame && !hooks.afterFrame(frames)) last_frame = true;
        // The picture is read before it is presented, because SDL does not promise that the back
        // buffer keeps its contents afterwards.
        if (last_frame && !options.screenshotPath.empty()) {
            std::string error;
            if (Screenshot::Save(window.renderer(), options.screenshotPath, &error))
                std::cout << "screenshot written to " << options.screenshotPath << " after " << frames << " frames\n";
            else {
                std::cerr << "ringtower: the screenshot could not be written to " << options.screenshotPath << ": "
                          << error << "\n";
                exitCode = 1;
            }
        }
        // Taken after the screenshot, so writing the file does not count as presenting.
        double c4 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        SDL_RenderPresent(window.renderer());
        phases.present = CpuMs(CLOCK_THREAD_CPUTIME_ID) - c4;
        // The screenshot frame reads the picture back; it is no frame a player sees.
        if (!(last_frame && !options.screenshotPath.empty()))
            stats.Add(CpuMs(CLOCK_THREAD_CPUTIME_ID) - t0, CpuMs(CLOCK_PROCESS_CPUTIME_ID) - p0, phases);
        if (last_frame) running = false;
        if (running && options.fixedStep <= 0 && options.maxFps > 0) {
            // The pause is counted from the start of the frame, not its end. At 60 frames a second
            // the slot is about 16.7 ms, so 5 ms of work leaves about 11.7 ms of sleep; a frame
            // that overran its slot does not sleep.
            auto next =
                now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / options.maxFps));
            if (next > Clock::now()) std::this_thread::sleep_until(next);
        }
    }
    // Nothing has run since the last frame was drawn, so its labels are all still there.
    if (!options.dumpTextsPath.empty()) {
        // Reached after a quit or a script error too, so the dump then holds the last frame that
        // was drawn.
        std::string error;
        if (!TextDump::Write(frame.drawnTexts(), options.dumpTextsPath, &error)) {
            std::cerr << options.title << ": the texts could not be written to " << options.dumpTextsPath << ": "
                      << error << "\n";
            exitCode = 1;
        }
    }
    // A script longer than the run is worth a word: its author may expect those events seen.
    if (script.remaining() > 0 && exitCode == 0)
        std::cerr << options.title << ": input script " << options.inputScript << ": " << script.remaining()
                  << " event(s) past frame " << frames << " not played\n";
    if (options.stats) {
        std::ostream& out = options.statsOut ? *options.statsOut : std::cout;
        out << "window " << box.width << "x" << box.height << ", renderer " << window.rendererName() << ", audio "
            << (audio && audio->active() ? "on" : "off") << "\n";
        stats.Print(out);
        out << "last frame: " << frame.world().lastTriangleCount() << " play-field triangles, "
            << frame.ui().lastElementCount() << " screen elements, " << frame.drawCalls() << " draw calls\n";
        out << "labels drawn into textures: " << frame.texts().renders() << " over " << frames << " frames\n";
    }
    // 0 or 1 at this point; the early returns above are the source of 2.
    return exitCode;
}

}  // namespace Desktop
