#include "platform/engine/core/Registry.h"

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include <cxxabi.h>

namespace Engine {
namespace {
// The registry that filled the slots of each kind last (see ProcessWideState).
std::unordered_map<std::type_index, const Registry*>& Holders() {
    static std::unordered_map<std::type_index, const Registry*> holders;
    return holders;
}
}  // namespace

std::vector<std::string> Registry::FilledKinds() {
    std::vector<std::string> kinds;
    for (const auto& [type, holder] : Holders()) {
        int status = 0;
        std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         &std::free);
        kinds.emplace_back(status == 0 && name ? name.get() : type.name());
    }
    return kinds;
}

void Registry::FillSlots(Scene& scene) {
    // Held before the fill, so slots filled by a fill that fails half-way are cleared too.
    Holders()[std::type_index(typeid(*this))] = this;
    Fill(scene);
}

void Registry::ReleaseSlots() {
    auto it = Holders().find(std::type_index(typeid(*this)));
    if (it == Holders().end() || it->second != this) return;
    Holders().erase(it);
    Clear();
}

}  // namespace Engine
