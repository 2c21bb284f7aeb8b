#pragma once
#include <SDL.h>

#include "platform/desktop/input/PointerQueue.h"
#include "platform/desktop/window/Letterbox.h"

namespace Engine {
class Input;
}

namespace Desktop {

// Turns window events into the engine's input: the left mouse button or the first finger is
// the pointer (window pixels mapped through the letterbox to game pixels), Escape and the
// platform's back button are the back key.
class InputPump {
public:
    // Handles one event; returns false for events it does not use.
    bool Handle(const SDL_Event& e, const Letterbox& box, float pixelRatioX, float pixelRatioY, Engine::Input& input);
    // Hands this frame's pointer state to the engine.
    void BeginFrame(Engine::Input& input);

    bool quitRequested() const { return quit_; }
    bool resized() {
        bool r = resized_;
        resized_ = false;
        return r;
    }

private:
    Engine::Vector2 Map(float wx, float wy, const Letterbox& box, float rx, float ry, bool* inside = nullptr) const;

    PointerQueue pointer_;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    bool quit_ = false;
    bool resized_ = false;
};

}  // namespace Desktop
