/*
 * Keeps a sorted list of the looks that are not identity, taken from players whose current clip
 * has no bindings, and answers lookups from it by binary search. Find sees only what the last
 * Rebuild stored, and the pointers it returns end with the next Rebuild.
 */
#include "platform/render/LookTable.h"

#include <algorithm>

#include "platform/engine/render/AnimationPlayer.h"

namespace Render {

void LookTable::Rebuild(const std::vector<Engine::AnimationPlayer*>& players) {
    looks_.clear();
    for (Engine::AnimationPlayer* p : players) {
        const Engine::AnimationClip* clip = p->currentClip();
        if (!clip || !clip->bindings().empty() || !p->isActiveAndEnabled()) continue;
        // A player that ran to the clip's end keeps its final look; one stopped midway drops out.
        bool finished = !p->IsPlaying() && clip->length() > 0 && p->time() >= clip->length() - 1e-5f;
        if (!p->IsPlaying() && !finished) continue;
        ClipLook look = ClipLook::For(clip->look(), p->time(), clip->length(), finished);
        if (!look.IsIdentity()) looks_.emplace_back(&p->gameObject(), look);
    }
    std::sort(looks_.begin(), looks_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

const ClipLook* LookTable::Find(const Engine::GameObject* object) const {
    auto it = std::lower_bound(looks_.begin(), looks_.end(), object,
                               [](const auto& e, const Engine::GameObject* o) { return e.first < o; });
    return it != looks_.end() && it->first == object ? &it->second : nullptr;
}

}  // namespace Render
