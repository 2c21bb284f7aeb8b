/*
 * Carries a change on one object to whatever depends on it. Attaching registers the component with
 * the scene, and SetActive spreads the effective state down the tree. AddLayoutControllers sends
 * controller counts up to the root and the scene.
 */
#include "platform/engine/core/GameObject.h"

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Scene.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Component& GameObject::Attach(std::unique_ptr<Component> c) {
    // Registration reads owner_ and may run Awake at once, so the link and the ownership come
    // first.
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_.RegisterComponent(ref);
    return ref;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_.MarkLayoutDirty(*this);
    RefreshActiveInHierarchy();
}

// A layout group added to a grandchild (delta 1) raises layoutControllersBelow_ by one on it, its
// parent and its grandparent.
void GameObject::AddLayoutControllers(int delta) {
    ownLayoutControllers_ = static_cast<std::uint16_t>(ownLayoutControllers_ + delta);
    for (GameObject* o = this; o; o = o->parent())
        o->layoutControllersBelow_ = static_cast<std::uint32_t>(static_cast<int>(o->layoutControllersBelow_) + delta);
    scene_.layoutControllers_ =
        static_cast<std::size_t>(static_cast<std::ptrdiff_t>(scene_.layoutControllers_) + delta);
}

void GameObject::OnParentChanged() {
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    GameObject* p = parent();
    bool now = activeSelf_ && (!p || p->activeInHierarchy_);
    // Descendants see their ancestors only through this flag, so no change here means none below.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: hooks may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        c.SetEnabledState(c.isActiveAndEnabled());
    }
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().RefreshActiveInHierarchy();
}

}  // namespace Engine
