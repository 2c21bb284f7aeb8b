#pragma once
#include <cstddef>
#include <deque>

#include "platform/engine/math/Vector2.h"

namespace Desktop {

// The pointer events that arrived between two frames, handed out so that every press and every
// release is seen by one frame of its own: a click faster than a frame still gives the game a
// frame with the pointer down and then one with it up.
class PointerQueue {
public:
    struct State {
        bool down = false;
        Engine::Vector2 position;
    };

    void Press(Engine::Vector2 position) { events_.push_back({Kind::Press, position}); }
    void Release(Engine::Vector2 position) { events_.push_back({Kind::Release, position}); }
    void Move(Engine::Vector2 position) { events_.push_back({Kind::Move, position}); }
    // Drops whatever waits and lifts the pointer (the window lost focus).
    void Cancel();

    // Applies waiting events up to (not including) a second change of the button state and
    // returns the state for the coming frame; later events wait for the next call.
    State TakeFrame();
    const State& state() const { return state_; }
    std::size_t pending() const { return events_.size(); }

private:
    enum class Kind { Press, Release, Move };
    struct Event {
        Kind kind;
        Engine::Vector2 position;
    };
    std::deque<Event> events_;
    State state_;
};

}  // namespace Desktop
