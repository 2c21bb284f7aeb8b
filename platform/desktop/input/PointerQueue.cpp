/*
 * Reduces the waiting pointer events to one state per frame, which carries over between calls in
 * state_.
 */
#include "platform/desktop/input/PointerQueue.h"

namespace Desktop {

void PointerQueue::Cancel() {
    events_.clear();
    state_.down = false;
}

PointerQueue::State PointerQueue::TakeFrame() {
    // With a press, a release and a press waiting, three calls return down, up and down.
    bool changed = false;
    while (!events_.empty()) {
        const Event& e = events_.front();
        bool wantsDown = e.kind == Kind::Press ? true : e.kind == Kind::Release ? false : state_.down;
        if (wantsDown != state_.down) {
            if (changed) break;  // the next change belongs to the next frame
            changed = true;
            state_.down = wantsDown;
        }
        state_.position = e.position;
        events_.pop_front();
    }
    return state_;
}

}  // namespace Desktop
