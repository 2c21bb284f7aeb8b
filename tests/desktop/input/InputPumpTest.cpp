#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/desktop/input/InputPump.h"
#include "platform/engine/input/Input.h"

namespace {

using Kind = Engine::TextEdit::Kind;

SDL_Event Key(SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and the copy stops one byte short of the array, so the text stays
    // terminated even when it is cut.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

// Window keys as the engine's typing: text, Backspace (repeating while held), Return and keypad
// Enter once a press; Escape stays the back key, and its repeats are dropped.
TEST(InputPump, KeysAndTextBecomeTheEnginesTyping) {
    Desktop::InputPump pump;
    Engine::Input input;
    input.SetTextInputWanted(true);
    const Render::Letterbox box = Render::Letterbox::Fit(540, 960, 540, 960);
    for (const SDL_Event& e :
         {Typed("a\xC3\xA9"), Key(SDLK_BACKSPACE), Key(SDLK_BACKSPACE, true), Typed("b"), Key(SDLK_RETURN),
          Key(SDLK_RETURN, true), Key(SDLK_KP_ENTER), Key(SDLK_ESCAPE), Key(SDLK_ESCAPE, true), Key(SDLK_a)})
        EXPECT_TRUE(pump.Handle(e, box, 1, 1, input));
    input.Poll();
    EXPECT_EQ(input.textEdits(), (std::vector<Engine::TextEdit>{{Kind::Insert, "a\xC3\xA9"},
                                                                {Kind::Backspace, ""},
                                                                {Kind::Backspace, ""},
                                                                {Kind::Insert, "b"},
                                                                {Kind::Submit, ""},
                                                                {Kind::Submit, ""},
                                                                {Kind::Dismiss, ""}}));
}

SDL_Event Mouse(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// In a scripted run the script's mouse is the pointer: the system's pointer entering the window
// after a scripted press neither moves it (which would make the click a drag) nor releases it.
TEST(InputPump, OnlyTheChosenMouseIsThePointer) {
    const Render::Letterbox box = Render::Letterbox::Fit(540, 960, 540, 960);
    constexpr Uint32 kScript = 7;
    for (bool only : {false, true}) {
        SCOPED_TRACE(only ? "only the script's mouse" : "any mouse");
        Desktop::InputPump pump;
        Engine::Input input;
        if (only) pump.OnlyMouse(kScript);
        pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, kScript, 100, 200), box, 1, 1, input);
        pump.Handle(Mouse(SDL_MOUSEMOTION, 0, 270, 480), box, 1, 1, input);
        pump.Handle(Mouse(SDL_MOUSEBUTTONUP, 0, 270, 480), box, 1, 1, input);
        pump.BeginFrame(input);
        input.Poll();
        EXPECT_TRUE(input.pointerBegan());
        EXPECT_FLOAT_EQ(input.pointerPosition().x, only ? 100.5f : 270.5f);
        pump.BeginFrame(input);
        input.Poll();
        EXPECT_EQ(input.pointerDown(), only);
    }
}

}  // namespace
