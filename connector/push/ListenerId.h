#pragma once

#include <cstdint>

namespace VelmoraConnector {

// The identity of one registered listener, handed out when it is added: C++ functions do not
// compare, so a listener is removed by the id its registration returned. Ids are never
// reused within a process; 0 is never handed out.
using ListenerId = std::uint64_t;

}  // namespace VelmoraConnector
