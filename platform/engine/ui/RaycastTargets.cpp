/*
 * Flattens the canvas' element tree into an array with parents before their children, then finds
 * the hit in one forward pass over it. A node's frame starts from its parent's, already worked out
 * in the same pass, and a later hit replaces an earlier one. Only the tree's shape and component
 * pointers are cached; placement, active flags and mask states are read on each call.
 */
#include "platform/engine/ui/RaycastTargets.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"

namespace Engine {

void RaycastTargets::Rebuild(GameObject& root) {
    nodes_.clear();
    // Depth first, in drawing order, so the last hit is the top-most.
    auto add = [this](auto& self, GameObject& object, std::uint32_t parent) -> void {
        const auto index = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back({&object, object.GetComponent<RectTransform>(), object.GetComponent<RectMask>(),
                          object.GetComponent<Graphic>(), parent, 0});
        for (const Transform* child : object.transform().children()) self(self, child->gameObject(), index);
        // Written through the index because the recursion's push_backs may move the array; a leaf
        // at index 4 gets end 5.
        nodes_[index].end = static_cast<std::uint32_t>(nodes_.size());
    };
    add(add, root, 0);
    frames_.resize(nodes_.size());
}

GameObject* RaycastTargets::Raycast(GameObject& root, Vector2 canvasSize, Vector2 point) {
    const GameObject& top = root.top();
    if (&top != top_ || top.treeChanges() != builtAt_ || nodes_.empty() || nodes_[0].object != &root) {
        Rebuild(root);
        top_ = &top;
        builtAt_ = top.treeChanges();
    }
    GameObject* hit = nullptr;
    // Record 0 is the canvas' own object: it supplies the full canvas area, and the loop starts
    // after it, so it is never the hit.
    frames_[0] = {Rect{0, 0, canvasSize.x, canvasSize.y}, {0, 0}, {1, 1}};
    for (std::uint32_t i = 1; i < nodes_.size();) {
        const Node& node = nodes_[i];
        // The walk enters only shown parents, so a node's own flag says whether it is shown.
        if (!node.object->activeSelf()) {
            i = node.end;
            continue;
        }
        const Frame& parent = frames_[node.parent];
        Frame& own = frames_[i];
        own = parent;
        if (const RectTransform* rt = node.rect) {
            const Rect rect = rt->LocalRect(parent.rect);
            const Vector2 pv{rect.x + rect.width * rt->pivot.x, rect.y + rect.height * rt->pivot.y};
            const Vector2 s{rt->transform().localScale.x, rt->transform().localScale.y};
            own.rect = rect;
            // Keeps the pivot fixed while scaling: under an unscaled parent, pivot x 50 and scale
            // 2 give offset -50, so 50 maps to 50 and 60 to 70.
            own.offset = {parent.offset.x + parent.scale.x * (pv.x - s.x * pv.x),
                          parent.offset.y + parent.scale.y * (pv.y - s.y * pv.y)};
            own.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
            // MinMax reorders the corners, so a negative scale still yields a positive size for
            // Contains.
            const Rect onCanvas =
                Rect::MinMax({own.offset.x + own.scale.x * rect.x, own.offset.y + own.scale.y * rect.y},
                             {own.offset.x + own.scale.x * rect.xMax(), own.offset.y + own.scale.y * rect.yMax()});
            // A point outside an enabled mask reaches nothing under it, the mask's own element
            // included; masks inside masks thus cut to their overlap.
            if (node.mask && node.mask->enabled() && !onCanvas.Contains(point)) {
                i = node.end;
                continue;
            }
            if (node.graphic && node.graphic->IsRaycastTarget() && onCanvas.Contains(point)) hit = node.object;
        }
        ++i;
    }
    return hit;
}

}  // namespace Engine
