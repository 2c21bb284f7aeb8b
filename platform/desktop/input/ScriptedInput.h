#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/desktop/input/InputScript.h"
#include "platform/render/Letterbox.h"

namespace Desktop {

// Plays an input script into SDL's own event queue, so that its events travel the same road as
// a person's: game points become window points through the letterbox, text becomes text-input
// events, keys become key presses and releases. Its pointer is a mouse of its own (kMouseId).
class ScriptedInput {
public:
    // The mouse its pointer events name, so a window can tell them from the system's own pointer.
    static constexpr Uint32 kMouseId = 0x5C817;

    explicit ScriptedInput(std::vector<InputScript::Event> events) : events_(std::move(events)) {}

    // Pushes the events of every frame up to `frame` that have not gone in yet. Returns false,
    // with `error` saying why, when SDL's queue refuses one.
    bool PushDue(std::int64_t frame, SDL_Window* window, const Render::Letterbox& box, float pixelRatioX,
                 float pixelRatioY, std::string& error);
    // Events not pushed yet (their frames lie past the end of a run).
    std::size_t remaining() const { return events_.size() - next_; }

    // The window point (SDL's mouse coordinates) whose pixel centre lies on the game pixel (x, y)
    // counted from the top-left.
    static void GameToWindowPoint(float x, float y, const Render::Letterbox& box, float pixelRatioX, float pixelRatioY,
                                  int& wx, int& wy);

private:
    std::vector<InputScript::Event> events_;
    std::size_t next_ = 0;
};

}  // namespace Desktop
