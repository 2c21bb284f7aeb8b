#include "platform/engine/input/Input.h"

namespace Engine {

void Input::Poll() {
    began_ = rawDown_ && !down_;
    released_ = !rawDown_ && down_;
    down_ = rawDown_;
    position_ = rawPosition_;
    back_ = rawBack_;
    rawBack_ = false;
    scroll_ = rawScroll_;
    rawScroll_ = 0;
}

}  // namespace Engine
