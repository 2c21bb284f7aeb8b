/*
 * Sorts SDL events into three outlets: pointer events wait in a queue, wheel, text and keys go
 * straight to the engine's input, and quit and resize become flags that the owner asks for.
 * Pointer positions pass through Map, which takes window points to drawing pixels by the pixel
 * ratio and then through the letterbox to game pixels. Handle runs for each event, BeginFrame then
 * takes one frame's worth from the queue, and SyncTextInput follows the frame. Mouse and finger
 * share the one pointer queue.
 */
#include "platform/desktop/input/InputPump.h"

#include "platform/engine/input/Input.h"

namespace Desktop {

Engine::Vector2 InputPump::Map(float wx, float wy, const Render::Letterbox& box, float rx, float ry,
                               bool* inside) const {
    Engine::Vector2 g;
    // A window point stands for the pixel whose centre it is.
    bool in = box.WindowToGame((wx + 0.5f) * rx, (wy + 0.5f) * ry, g);
    if (inside) *inside = in;
    return g;
}

bool InputPump::Handle(const SDL_Event& e, const Render::Letterbox& box, float rx, float ry, Engine::Input& input) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return true;
        case SDL_WINDOWEVENT:
            // Both size events set the same flag and resized() clears it on reading, so a pair
            // that arrives together is reported once.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                resized_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer_.Cancel();
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (Ignored(e.button.which)) return true;
            // SDL also turns touches into mouse events; they are passed over because the finger
            // events below already drive the pointer, and one touch would otherwise press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            {
                bool inside = false;
                Engine::Vector2 p =
                    Map(static_cast<float>(e.button.x), static_cast<float>(e.button.y), box, rx, ry, &inside);
                if (inside) pointer_.Press(p);  // a press on the bars is no touch
            }
            return true;
        case SDL_MOUSEBUTTONUP:
            if (Ignored(e.button.which)) return true;
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            // Unlike a press, a release counts outside the picture too; a drag that ends on the
            // bars would otherwise leave the pointer down.
            pointer_.Release(Map(static_cast<float>(e.button.x), static_cast<float>(e.button.y), box, rx, ry));
            return true;
        case SDL_MOUSEMOTION:
            if (Ignored(e.motion.which)) return true;
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            pointer_.Move(Map(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), box, rx, ry));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (onlyMouse_) return true;
            // Fingers come in 0..1 of the window; only the first one down is the pointer.
            int w = 0, h = 0;
            // If the window cannot be found the size stays 0, and the finger maps from the
            // window's top-left corner.
            if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
            float wx = e.tfinger.x * static_cast<float>(w), wy = e.tfinger.y * static_cast<float>(h);
            if (e.type == SDL_FINGERDOWN) {
                if (fingerDown_) return true;
                bool inside = false;
                Engine::Vector2 p = Map(wx, wy, box, rx, ry, &inside);
                // A touch on the bars does not claim the pointer: fingerDown_ stays false, so the
                // same finger's later motion and release are skipped and another finger can still
                // press.
                if (!inside) return true;
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                pointer_.Press(p);
            } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
                Engine::Vector2 p = Map(wx, wy, box, rx, ry);
                if (e.type == SDL_FINGERUP) {
                    fingerDown_ = false;
                    pointer_.Release(p);
                } else {
                    pointer_.Move(p);
                }
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (Ignored(e.wheel.which)) return true;
            // Steps away from the user are positive whichever way the system scrolls.
            const float steps = static_cast<float>(e.wheel.y);
            // A flipped system reports the opposite sign, so -2 flipped counts as 2 steps.
            input.AddScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
            return true;
        }
        case SDL_TEXTINPUT:
            input.AddText(e.text.text);
            return true;
        case SDL_KEYDOWN: {
            const SDL_Keycode sym = e.key.keysym.sym;
            // Backspace repeats while held, as in any text box; the other keys act once a press.
            if (sym == SDLK_BACKSPACE) input.PressBackspace();
            if (e.key.repeat) return true;
            if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) input.PressBack();
            if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) input.PressSubmit();
            // Pasting needs the system's text input to be running, which SyncTextInput allows only
            // while the engine wants text.
            if (sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) && textInput_) Paste(input);
            return true;
        }
        default:
            return false;
    }
}

// SDL hands over a copy of the clipboard's text that the caller owns, so it must go back through
// SDL_free once the input has taken it.
void InputPump::Paste(Engine::Input& input) {
    if (!SDL_HasClipboardText()) return;
    char* text = SDL_GetClipboardText();
    if (!text) return;
    input.AddText(text);
    SDL_free(text);
}

void InputPump::SyncTextInput(const Engine::Input& input) {
    const bool wanted = input.textInputWanted();
    // SDL is called only when the wish changes, not in every frame.
    if (wanted == textInput_) return;
    textInput_ = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Call once per frame: TakeFrame uses up waiting events, and a second call would swallow a press
// or release that the game never sees.
void InputPump::BeginFrame(Engine::Input& input) {
    PointerQueue::State s = pointer_.TakeFrame();
    input.SetPointer(s.down, s.position);
}

}  // namespace Desktop
