/*
 * Opens an SDL window with a renderer and answers size and density questions about it. A shared
 * count of windows decides when the libraries start and stop. The constructor reports trouble
 * through error_ rather than throwing, so the queries check their pointers before asking SDL.
 */
#include "platform/desktop/window/SdlWindow.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

namespace Desktop {
namespace {
int g_windows = 0;
}

SdlWindow::SdlWindow(const std::string& title, int width, int height, bool vsync) {
    if (g_windows == 0) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        // Lets the click that focuses the window also reach the game as a click.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are read as fingers
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error_ = std::string("SDL could not start: ") + SDL_GetError();
            return;
        }
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
    }
    // Counted before the window is created, because the destructor counts down even when creation
    // fails below.
    ++g_windows;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("the window could not open: ") + SDL_GetError();
        return;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    // The software fallback asks for neither acceleration nor vsync; error_ is set only if both
    // tries fail.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) error_ = std::string("no renderer: ") + SDL_GetError();
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (--g_windows == 0) {
        TTF_Quit();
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
    // A 2560-pixel output on a 1280-point window gives 2; an unknown window size gives 1.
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
