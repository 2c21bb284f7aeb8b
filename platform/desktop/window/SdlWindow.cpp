/*
 * Opens a window with its renderer and reports its pixel sizes and display density. SDL failures
 * in the constructor end in error_ and a null renderer_, which ok() tests, while the destructor
 * still runs and frees what was made. The count g_windows is shared by the windows: the libraries
 * start when it is zero and stop when it falls back to zero.
 */
#include "platform/desktop/window/SdlWindow.h"

#include <cstdlib>
#include <cstring>

#include <SDL_image.h>

#include "platform/desktop/terminal/LibraryNoise.h"

namespace Desktop {
namespace {
int g_windows = 0;
}

SdlWindow::SdlWindow(const std::string& title, int width, int height, bool vsync) {
    // Without a screen SDL falls back to a window nobody sees, which would run for ever; only a
    // run that asks for such a driver by name gets one.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!asked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        noDisplay_ = true;
        error_ = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return;
    }
    // Lives until the constructor returns, so it covers creating the window and renderer too.
    const LibraryNoise quiet;  // the video back ends' complaints go to the log
    if (g_windows == 0) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are read as fingers
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error_ = std::string("SDL could not start: ") + SDL_GetError();
            return;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        // The variable may hold a list, hence the substring test: "x11,dummy" accepts the driver
        // "dummy".
        if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
            !(asked && std::strstr(asked, driver))) {
            noDisplay_ = true;
            error_ = std::string("no display to open a window on (SDL's video driver is \"") + driver + "\")";
            // This window is not counted yet, so the destructor would not stop SDL.
            SDL_Quit();
            return;
        }
        IMG_Init(IMG_INIT_PNG);
    }
    // Counted before the window is created, so the destructor gives the share back even if a step
    // below fails.
    ++g_windows;
    counted_ = true;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("the window could not open: ") + SDL_GetError();
        return;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    // The second try drops the vsync and target texture requests along with acceleration.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) error_ = std::string("no renderer: ") + SDL_GetError();
}

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (counted_ && --g_windows == 0) {
        IMG_Quit();
        SDL_Quit();
    }
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) return info.name;
    return "none";
}

void SdlWindow::OutputSize(int& w, int& h) const {
    w = h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
}

void SdlWindow::PixelRatio(float& rx, float& ry) const {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    OutputSize(ow, oh);
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // An output 2560 wide for a window 1280 wide gives 2; a window size of zero gives 1, avoiding
    // a division by zero.
    rx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
    ry = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.0f;
}

float SdlWindow::DisplayDpi() const {
    if (!window_) return 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    float diagonal = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0;
    return diagonal > 0 ? diagonal : 0;
}

}  // namespace Desktop
