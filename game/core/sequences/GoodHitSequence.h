#pragma once
#include "platform/engine/core/Component.h"

namespace Ringtower {

// Placeholder: the operations the game spine calls, doing nothing until this concern is built.
class GoodHitSequence : public Engine::Component {
public:

};

}  // namespace Ringtower
