/*
 * Plays a script's events into SDL's own queue, so that they take the same way through the event
 * loop as real input. PushDue is called with the current frame number and sends the events that
 * have come due, turning game pixels into window points and building the SDL events with the
 * helpers above it. The clipboard is the exception and is set directly. A position in the event
 * list is kept between calls, which needs the list to be sorted by frame, as InputScript::Parse
 * leaves it.
 */
#include "platform/desktop/input/ScriptedInput.h"

#include <cmath>
#include <cstring>

namespace Desktop {
namespace {

using Kind = InputScript::Kind;
using Key = InputScript::Key;

// SDL_PushEvent gives 1 only when the event was queued; 0 means that an event filter dropped it,
// which counts as a failure here too.
bool Push(SDL_Event& e, std::string& error) {
    if (SDL_PushEvent(&e) == 1) return true;
    error = std::string("SDL refused a scripted event: ") + SDL_GetError();
    return false;
}

bool Mouse(Uint32 type, Uint32 windowId, int x, int y, std::string& error) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = windowId;
        // The script's own mouse id, by which InputPump can tell these events from the system's
        // mouse once OnlyMouse names it.
        e.motion.which = ScriptedInput::kMouseId;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = windowId;
        e.button.which = ScriptedInput::kMouseId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    return Push(e, error);
}

bool KeyStroke(Uint32 windowId, Key key, std::string& error) {
    SDL_Keycode sym = key == Key::Escape      ? SDLK_ESCAPE
                      : key == Key::Backspace ? SDLK_BACKSPACE
                      : key == Key::Return    ? SDLK_RETURN
                      : key == Key::Paste     ? SDLK_v
                                              : SDLK_KP_ENTER;
    // InputPump pastes on V only with a Ctrl modifier in the event itself, so a paste carries it
    // here and no separate Ctrl key is pressed.
    const Uint16 mod = key == Key::Paste ? KMOD_LCTRL : KMOD_NONE;
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = windowId;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        e.key.keysym.mod = mod;
        if (!Push(e, error)) return false;
    }
    return true;
}

// Text in events of at most 31 bytes each, cut between whole characters.
bool Text(Uint32 windowId, const std::string& text, std::string& error) {
    constexpr std::size_t kRoom = sizeof(SDL_TextInputEvent::text) - 1;
    for (std::size_t at = 0; at < text.size();) {
        // Steps back while the next event would begin with a continuation byte. After 30 ASCII
        // letters a two-byte character would be split at 31, so this event takes 30 bytes and the
        // next starts with the whole character. In valid UTF-8, which InputScript::Parse insists
        // on, that is at most three steps, so n stays above 0 and the loop moves on.
        std::size_t n = std::min(kRoom, text.size() - at);
        while (at + n < text.size() && n > 0 && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) --n;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = windowId;
        // The event was zeroed and n is at most one less than the array, so the text stays
        // terminated.
        std::memcpy(e.text.text, text.data() + at, n);
        if (!Push(e, error)) return false;
        at += n;
    }
    return true;
}

}  // namespace

// The reverse of InputPump::Map. It aims at the pixel's centre and turns y over, since scripts
// count from the top and the letterbox from the bottom: y 0 in a game 480 high becomes 479.5. With
// a ratio of 2, drawing pixel 21 gives 10.5, floored to 10, and Map takes 10 back to (10 + 0.5) *
// 2 = 21. A ratio that is not positive counts as 1.
void ScriptedInput::GameToWindowPoint(float x, float y, const Render::Letterbox& box, float rx, float ry, int& wx,
                                      int& wy) {
    Engine::Vector2 drawing = box.GameToWindow({x + 0.5f, static_cast<float>(box.gameHeight) - y - 0.5f});
    wx = static_cast<int>(std::floor(drawing.x / (rx > 0 ? rx : 1)));
    wy = static_cast<int>(std::floor(drawing.y / (ry > 0 ? ry : 1)));
}

bool ScriptedInput::PushDue(std::int64_t frame, SDL_Window* window, const Render::Letterbox& box, float rx, float ry,
                            std::string& error) {
    const Uint32 id = window ? SDL_GetWindowID(window) : 0;
    // Takes earlier frames as well, so an event whose frame number was passed over is sent late
    // instead of blocking those behind it.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const InputScript::Event& ev = events_[next_];
        int wx = 0, wy = 0;
        GameToWindowPoint(ev.x, ev.y, box, rx, ry, wx, wy);
        bool ok = true;
        switch (ev.kind) {
            case Kind::Click:
                // The motion goes first so that the pointer is at the point before the button
                // changes. Press and release are queued together; PointerQueue later spreads them
                // over two frames. The chain stops at the first event that SDL refuses, whose
                // message is then kept.
                ok = Mouse(SDL_MOUSEMOTION, id, wx, wy, error) && Mouse(SDL_MOUSEBUTTONDOWN, id, wx, wy, error) &&
                     Mouse(SDL_MOUSEBUTTONUP, id, wx, wy, error);
                break;
            case Kind::Press:
                ok = Mouse(SDL_MOUSEMOTION, id, wx, wy, error) && Mouse(SDL_MOUSEBUTTONDOWN, id, wx, wy, error);
                break;
            case Kind::Release:
                ok = Mouse(SDL_MOUSEMOTION, id, wx, wy, error) && Mouse(SDL_MOUSEBUTTONUP, id, wx, wy, error);
                break;
            case Kind::Move:
                ok = Mouse(SDL_MOUSEMOTION, id, wx, wy, error);
                break;
            case Kind::Text:
                ok = Text(id, ev.text, error);
                break;
            case Kind::Key:
                ok = KeyStroke(id, ev.key, error);
                break;
            case Kind::Wheel: {
                SDL_Event e{};
                e.type = SDL_MOUSEWHEEL;
                e.wheel.windowID = id;
                e.wheel.which = kMouseId;
                e.wheel.y = ev.steps;
                e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
                ok = Push(e, error);
                break;
            }
            case Kind::Clipboard:
                // At once, not queued: what is on the clipboard is there before this frame's keys.
                if (SDL_SetClipboardText(ev.text.c_str()) != 0) {
                    error = std::string("the clipboard could not be set: ") + SDL_GetError();
                    ok = false;
                }
                break;
        }
        if (!ok) {
            error = "line " + std::to_string(ev.line) + ": " + error;
            // The return skips the loop's own step, so move on here; the next call would otherwise
            // send the failed event again.
            ++next_;
            return false;
        }
    }
    return true;
}

}  // namespace Desktop
