#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {

class GameObject;

// Placement of an object relative to its parent, and the hierarchy itself.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    // Reparents; by default the world placement is kept, as after a detach from a pool.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();

    void SetLocalEulerAngles(const Vector3& deg) { localRotation = Quaternion::Euler(deg); }
    Vector3 localEulerAngles() const { return localRotation.EulerAngles(); }

    Matrix4x4 localToWorldMatrix() const;
    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 lossyScale() const;
    Vector3 TransformPoint(const Vector3& local) const { return localToWorldMatrix().MultiplyPoint(local); }

    // Depth-first search of descendants by name; the first match in child order.
    Transform* Find(const char* name) const;

private:
    friend class GameObject;
    friend class Scene;  // its destroy sweep detaches many children at once
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint32_t childrenChanges_ = 0;  // counts every change of children_
};

}  // namespace Engine
