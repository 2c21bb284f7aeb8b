/*
 * Keeps the object tree linked and converts between local and world placement. Local values are
 * stored; world position, rotation and scale are worked out on each call by recursing up the
 * parents, so moving a parent moves its descendants without further updates. A child's parent_ and
 * its place in that parent's children_ must agree, since the erases here rely on finding it.
 * Changes of order or parent mark the layout dirty.
 */
#include "platform/engine/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"

namespace Engine {

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // The range is taken after the erase. With A, B, C, moving A to 3 clamps to 2 and gives B, C,
    // A, which is why SetAsLastSibling can pass the full child count.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    owner_.scene().MarkLayoutDirty(owner_);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->childCount() : 0);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Returning here keeps the sibling order, as going on would move the object to the end.
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle

    // Read before parent_ changes, because these getters go through the current parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    // The tree it leaves and the one it joins are laid out again; the counts of layout
    // controllers below each object move with it.
    const std::uint32_t controllers = owner_.layoutControllersBelow_;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
        // An ancestor shared by the old and new parent loses the count here and regains it below.
        for (Transform* p = parent_; p; p = p->parent_) p->owner_.layoutControllersBelow_ -= controllers;
        owner_.scene().MarkLayoutDirty(parent_->owner_);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        for (Transform* p = parent_; p; p = p->parent_) p->owner_.layoutControllersBelow_ += controllers;
    }
    owner_.scene().MarkLayoutDirty(owner_);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                      ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    owner_.OnParentChanged();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    // Undo the parent's translation, rotation and scale in turn.
    Vector3 rel = world - parent_->position();
    // Scale acts first in TRS, so it is undone last. Under an unrotated parent at x 10 with scale
    // 2, world x 14 gives 4, then local 2. An axis with zero scale gets 0.
    rel = parent_->rotation().Inverse() * rel;
    Vector3 s = parent_->lossyScale();
    localPosition = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0};
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    localRotation = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

Transform* Transform::Find(const char* name) const {
    for (Transform* c : children_) {
        // A match deep below the first child wins over a second child of that name.
        if (std::strcmp(c->owner_.name().c_str(), name) == 0) return c;
        if (Transform* deep = c->Find(name)) return deep;
    }
    return nullptr;
}

}  // namespace Engine
