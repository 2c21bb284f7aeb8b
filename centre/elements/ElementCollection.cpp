/*
 * Tracks elements as raw pointers paired with weak liveness tokens. Expired entries stay in the
 * list until Remove or Clear, so Count can exceed the size of List.
 */
#include "centre/elements/ElementCollection.h"

#include <algorithm>

#include "centre/elements/BaseElement.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"

namespace VokCenterTool {

std::vector<BaseElement*> ElementCollection::List() const {
    std::vector<BaseElement*> out;
    for (const Entry& e : _list)
        if (!e.alive.expired()) out.push_back(e.element);
    return out;
}

ElementCollection& ElementCollection::Add(BaseElement* element) {
    if (element) _list.push_back({element, element->AliveToken()});
    return *this;
}

ElementCollection& ElementCollection::Remove(BaseElement* element) {
    // Compares addresses only, so an expired entry can be removed too. An element added twice
    // loses just its first entry, and nothing is destroyed.
    auto it = std::find_if(_list.begin(), _list.end(), [element](const Entry& e) { return e.element == element; });
    if (it != _list.end()) _list.erase(it);
    return *this;
}

void ElementCollection::Clear() {
    for (const Entry& e : _list) {
        // This test must precede any use of e.element, which dangles once the token has expired.
        if (e.alive.expired()) continue;
        Engine::GameObject& object = e.element->gameObject();
        if (!object.destroyed()) object.scene().Destroy(object);
    }
    _list.clear();
}

}  // namespace VokCenterTool
