/*
 * Feeds hand-built SDL key and text events through the window's pump and checks the list of text
 * edits the engine ends up with. Key and Typed make the events, Handle passes each into an
 * Engine::Input that wants text, and Poll comes before the edits are read.
 */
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
    const Desktop::Letterbox box = Desktop::Letterbox::Fit(540, 960, 540, 960);
    // Ten events give seven edits: the repeated Return, the repeated Escape and the plain A key
    // add none, since letters arrive as SDL_TEXTINPUT. Handle still returns true for those three.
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

}  // namespace
