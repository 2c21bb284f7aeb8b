#pragma once
#include <string>

#include <SDL.h>

namespace Desktop {

// The window and its renderer (OpenGL when there is one, software otherwise). SDL and SDL_image
// are started by the first window and stopped with the last.
class SdlWindow {
public:
    SdlWindow(const std::string& title, int width, int height, bool vsync);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    // True when there is no screen at all (a run that must be headless instead).
    bool noDisplay() const { return noDisplay_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    std::string rendererName() const;

    // Drawing pixels (may differ from window points on high-density screens).
    void OutputSize(int& w, int& h) const;
    // Drawing pixels per window point, for mapping mouse positions.
    void PixelRatio(float& rx, float& ry) const;
    // The diagonal density of the display showing the window, in dots per inch; 0 when the
    // system does not say.
    float DisplayDpi() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
    bool noDisplay_ = false;
    bool counted_ = false;  // holds a share of SDL's start-up
};

}  // namespace Desktop
