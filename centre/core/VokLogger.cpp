/*
 * Formats the centre's messages and hands them to the platform log. The templates in the header
 * turn the logging object into a class name through ClassName, then call the private level methods
 * here, which wrap context and message in the fitting line format.
 */
#include "centre/core/VokLogger.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "platform/engine/log/Log.h"

namespace VokCenterTool {

std::string VokLogger::ClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. If it fails,
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> pretty(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
    std::string name = status == 0 && pretty ? pretty.get() : type.name();
    // Drop template arguments' namespaces too: keep what follows the last "::" outside <>.
    int depth = 0;
    // In "VokCenterTool::Dispatcher" the "::" begins at index 13, so start becomes 15. A "::"
    // inside angle brackets does not move start, and a name without one is kept whole.
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

std::string VokLogger::FormatLine(std::string_view context, std::string_view msg) {
    std::string line = "VOK Center [";
    line.append(context).append("] - ").append(msg);
    return line;
}

std::string VokLogger::FormatEvent(std::string_view context, std::string_view msg) {
    std::string line = "<color='#AAAAFF'>VOK Center Event: [";
    line.append(context).append("] - ").append(msg).append("</color>");
    return line;
}

void VokLogger::Info(std::string_view msg, std::string_view context) {
    Engine::Log::Info(FormatLine(context, msg));
}
void VokLogger::Warning(std::string_view msg, std::string_view context) {
    Engine::Log::Warning(FormatLine(context, msg));
}
void VokLogger::Error(std::string_view msg, std::string_view context) {
    Engine::Log::Error(FormatLine(context, msg));
}
// Events share the info level with ordinary messages; only the coloured format tells them apart.
void VokLogger::Event(std::string_view msg, std::string_view context) {
    Engine::Log::Info(FormatEvent(context, msg));
}

}  // namespace VokCenterTool
