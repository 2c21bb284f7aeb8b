/*
 * Models a node of the scene tree that owns its components and caches whether it is effectively
 * active. AddComponent builds a component and passes it to Attach, which stores it and registers
 * it with the scene. The lookups go through components_ in order of adding, and the InChildren
 * ones then descend through the transform's children, skipping inactive branches unless told
 * otherwise.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Transform.h"

namespace Engine {

// Declared only, since Component.h includes this header at its end for its inline members.
class Component;
class Scene;

// A scene object: a name, an active flag, a transform in the hierarchy and its components.
// Objects are owned by their scene and made through it.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return transform_.parent() ? &transform_.parent()->gameObject() : nullptr; }
    void SetParent(GameObject* parent, bool worldPositionStays = true) {
        transform_.SetParent(parent ? &parent->transform() : nullptr, worldPositionStays);
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool destroyed() const { return destroyed_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Layout controllers (layout groups, content-size fitters) on it and on its descendants.
    std::uint32_t layoutControllersBelow() const { return layoutControllersBelow_; }

    // Descendant by name (depth first), or nullptr.
    GameObject* Find(const char* name) const {
        Transform* t = transform_.Find(name);
        return t ? &t->gameObject() : nullptr;
    }

private:
    friend class Transform;
    friend class Scene;
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    Component& Attach(std::unique_ptr<Component> c);
    void AddLayoutControllers(int delta);

    Scene& scene_;
    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    // Own flag combined with the parent's cached one; true at first, as a new object has no parent
    // yet.
    bool activeInHierarchy_ = true;
    // Set as soon as Scene::Destroy is called; after Initialise the object lives on until the
    // frame's sweep.
    bool destroyed_ = false;
    bool layoutQueued_ = false;      // in the scene's layout queue
    bool layoutRootQueued_ = false;  // among the roots of the running layout pass
    std::uint16_t ownLayoutControllers_ = 0;
    std::uint32_t layoutControllersBelow_ = 0;
    // Held by pointer, so a component keeps its address when a hook adds another and the vector
    // grows.
    std::vector<std::unique_ptr<Component>> components_;
};

// In an initialised scene with no Instantiate running, Awake has already run when this returns,
// and OnEnable too if the component is active and enabled.
template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
}

// The first match in order of adding wins, and a base class as T also finds derived components.
template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

// Depth first, the object itself before its children. Only the object's active state counts: a
// disabled component on an active object is still returned.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Matches are appended, parents before children; what out already holds stays.
template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children()) child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace Engine
