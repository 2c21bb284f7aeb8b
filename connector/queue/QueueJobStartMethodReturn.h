#pragma once

#include <functional>

#include "connector/response/Callbacks.h"

namespace VelmoraConnector {

// What a job's start function hands back: how to tell it is done, and how to end it.
struct QueueJobStartMethodReturn {
    std::function<bool()> DoneMethod;
    FuncVoid EndMethod;
};

}  // namespace VelmoraConnector
