#pragma once
#include <optional>

#include <SDL.h>

#include "platform/desktop/input/PointerQueue.h"
#include "platform/render/Letterbox.h"

namespace Engine {
class Input;
}

namespace Desktop {

// Turns window events into the engine's input: the left mouse button or the first finger is
// the pointer (window pixels mapped through the letterbox to game pixels), Escape and the
// platform's back button are the back key; typed text, Backspace, Return (or keypad Enter) and
// Ctrl+V (the clipboard's text) are the typing for a focused text field. The system's text input
// runs only while a field has the focus.
class InputPump {
public:
    // Handles one event; returns false for events it does not use.
    bool Handle(const SDL_Event& e, const Render::Letterbox& box, float pixelRatioX, float pixelRatioY,
                Engine::Input& input);
    // Hands this frame's pointer state to the engine.
    void BeginFrame(Engine::Input& input);
    // After a frame: starts or stops the system's text input as the engine now wants it (off
    // until a field asks, so the game's keys never go to an input method).
    void SyncTextInput(const Engine::Input& input);
    // From now on only that mouse is the pointer (and the wheel): a scripted run's own, so that the
    // system's pointer, which enters the window in its first frames, moves no scripted press.
    void OnlyMouse(Uint32 which) { onlyMouse_ = which; }
    // Stops the system's text input, which SDL starts with its video on a desktop.
    void StopTextInput() {
        SDL_StopTextInput();
        textInput_ = false;
    }

    bool quitRequested() const { return quit_; }
    bool resized() {
        bool r = resized_;
        resized_ = false;
        return r;
    }

private:
    void Paste(Engine::Input& input);
    Engine::Vector2 Map(float wx, float wy, const Render::Letterbox& box, float rx, float ry,
                        bool* inside = nullptr) const;

    bool Ignored(Uint32 which) const { return onlyMouse_ && which != *onlyMouse_; }

    PointerQueue pointer_;
    std::optional<Uint32> onlyMouse_;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    bool quit_ = false;
    bool resized_ = false;
    bool textInput_ = false;
};

}  // namespace Desktop
