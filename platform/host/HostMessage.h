#pragma once
#include <string>

namespace Host {

// A message from the host to a named scene object: run `method` there with one text argument
// (e.g. target "ADManager", method "Video_CallBack", argument "1").
struct HostMessage {
    std::string target;
    std::string method;
    std::string argument;
};

}  // namespace Host
