/*
 * Keeps one process-wide, mutex-guarded table from request type to its attribute.
 */
#include "connector/request/APIAttribute.h"

#include <mutex>
#include <unordered_map>

namespace VelmoraConnector {
namespace {
struct Registry {
    std::mutex lock;
    std::unordered_map<std::type_index, const APIAttribute*> byType;
};
Registry& Shared() {
    // Built on first use, so registering during static initialisation works in whatever order
    // source files are initialised.
    static Registry registry;
    return registry;
}
}  // namespace

void APIAttribute::Register(std::type_index requestType, const APIAttribute& attribute) {
    Registry& registry = Shared();
    std::lock_guard guard(registry.lock);
    // Only the address is kept, so the attribute must outlive the table; a repeated registration
    // replaces the earlier one.
    registry.byType.insert_or_assign(requestType, &attribute);
}

const APIAttribute* APIAttribute::GetAttributeFromRequestType(std::type_index requestType) {
    Registry& registry = Shared();
    std::lock_guard guard(registry.lock);
    auto found = registry.byType.find(requestType);
    return found == registry.byType.end() ? nullptr : found->second;
}

}  // namespace VelmoraConnector
