#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Rect.h"

namespace Engine {

class GameObject;
class Graphic;
class RectMask;
class RectTransform;

// What the pointer can reach on one canvas: the elements under it in drawing order with their
// rectangle, mask and graphic looked up once, laid out again only when the canvas' tree changes
// (an element added, moved, reordered or destroyed, a component added). A hit test then walks
// plain records instead of searching every object's components.
class RaycastTargets {
public:
    // The top-most raycast target under a point in canvas units, or nullptr. `root` is the
    // canvas' object and `canvasSize` its size in canvas units.
    GameObject* Raycast(GameObject& root, Vector2 canvasSize, Vector2 point);

private:
    struct Node {
        GameObject* object;
        RectTransform* rect;
        RectMask* mask;
        Graphic* graphic;
        std::uint32_t parent;
        std::uint32_t end;  // the index after its subtree
    };
    // Where a node's children are laid out: its rectangle in its parent's space and the map from
    // that space to canvas units (offset + scale * point).
    struct Frame {
        Rect rect;
        Vector2 offset;
        Vector2 scale;
    };
    void Rebuild(GameObject& root);

    std::vector<Node> nodes_;
    std::vector<Frame> frames_;
    const GameObject* top_ = nullptr;
    std::uint64_t builtAt_ = 0;
};

}  // namespace Engine
