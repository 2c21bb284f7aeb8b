#include "platform/engine/core/Scene.h"

#include <algorithm>
#include <cstdlib>

#include <cxxabi.h>

#include "platform/engine/core/Registry.h"
#include "platform/engine/ui/LayoutRebuilder.h"

namespace Engine {

Scene::Scene(SceneOptions options) : options_(options), random_(options.seed), scheduler_(clock_) {
    components_.reserve(1024);
    updatables_.reserve(1024);
    startQueue_.reserve(256);
    startKeep_.reserve(256);
}

Scene::~Scene() {
    for (Component* c : components_)
        if (c) c->StopAllRoutines();
    for (Component* c : components_)
        if (c && c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            if (c->enableCalled_) c->OnDisable();
            c->OnDestroy();
        }
    // After every OnDestroy, which may still reach the managers through them.
    for (Component* c : components_)
        if (auto* r = dynamic_cast<Registry*>(c)) r->ReleaseSlots();
    // Children first is not needed: objects only hold non-owning links to each other.
    objects_.clear();
    swept_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& obj = *objects_.back();
    if (parent) obj.transform().SetParent(&parent->transform(), false);
    return obj;
}

GameObject& Scene::Instantiate(const Template& tpl, GameObject* parent) {
    ++buildDepth_;
    GameObject& root = CreateObject(tpl.name(), parent);
    tpl.Build(root);
    --buildDepth_;
    if (initialised_ && buildDepth_ == 0) FlushPendingAwake();
    return root;
}

void Scene::RegisterComponent(Component& c) {
    components_.push_back(&c);
    updatables_.push_back(&c);
    if (c.layoutRole_ == Component::LayoutRole::Controller) c.owner_->AddLayoutControllers(1);
    if (c.layoutRole_ != Component::LayoutRole::None) MarkLayoutDirty(*c.owner_);
    if (!initialised_ || buildDepth_ > 0)
        pendingAwake_.push_back(&c);
    else
        Awaken(c);
}

void Scene::Awaken(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    c.awoken_ = true;
    c.Awake();
    if (c.isActiveAndEnabled()) {
        c.enableCalled_ = true;
        c.OnEnable();
        if (!c.started_) startQueue_.push_back(&c);
    }
}

void Scene::FlushPendingAwake() {
    // Awake may build more objects; take the list as it grows.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) Awaken(*pendingAwake_[i]);
    pendingAwake_.clear();
}

void Scene::Initialise() {
    if (initialised_) return;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (auto* r = dynamic_cast<Registry*>(components_[i])) r->FillSlots(*this);
    initialised_ = true;
    FlushPendingAwake();
    ProcessDestroys();
}

void Scene::Step(double unscaledSeconds) {
    if (!initialised_) Initialise();
    input_.Poll();
    clock_.Advance(unscaledSeconds);
    RunStarts();
    RunUpdates();
    scheduler_.RunPhase();
    ProcessDestroys();
    // What this frame made starts (themes and sizes itself) before it is laid out and drawn.
    RunStarts();
    RunLayout();
    FreeSwept();
}

void Scene::RunStarts() {
    if (startQueue_.empty()) return;
    startKeep_.clear();
    // Components made during a Start wait for the next frame.
    std::size_t n = startQueue_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = startQueue_[i];
        if (!c || c->started_ || c->destroyed_) continue;
        // One that went inactive before its Start is queued again by its next OnEnable.
        if (c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
            // A Start often sets its element up (its theme, its sizes).
            MarkLayoutDirty(c->gameObject());
        }
    }
    for (std::size_t i = n; i < startQueue_.size(); ++i) startKeep_.push_back(startQueue_[i]);
    startQueue_.swap(startKeep_);
}

void Scene::RunUpdates() {
    // Components found to have no per-frame work leave the list, so a warm scene only visits
    // the ones that do.
    bool dropped = false;
    std::size_t n = updatables_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updatables_[i];
        if (!c) continue;
        if (c->started_ && c->isActiveAndEnabled()) c->Update();
        if (!c->wantsUpdate_) {
            updatables_[i] = nullptr;
            dropped = true;
        }
    }
    if (dropped) std::erase(updatables_, nullptr);
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    destroyQueue_.push_back(&object);
    if (!initialised_) ProcessDestroys();
}

namespace {
const GameObject& TopOf(const GameObject& object) {
    const GameObject* top = &object;
    while (top->parent()) top = top->parent();
    return *top;
}
}  // namespace

void Scene::KeepAcrossScenes(GameObject& object) {
    const GameObject& top = TopOf(object);
    if (!IsKeptAcrossScenes(top)) keptAcrossScenes_.push_back(&top);
}

bool Scene::IsKeptAcrossScenes(const GameObject& object) const {
    return std::find(keptAcrossScenes_.begin(), keptAcrossScenes_.end(), &TopOf(object)) != keptAcrossScenes_.end();
}

void Scene::ChangeScene() {
    std::vector<GameObject*> leaving;
    for (auto& o : objects_)
        if (!o->parent() && !o->destroyed_ && !IsKeptAcrossScenes(*o)) leaving.push_back(o.get());
    for (GameObject* o : leaving) Destroy(*o);
}

void Scene::ProcessDestroys() {
    // An entry may be gone already: a queued child goes with its parent, queued earlier.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i)
        if (GameObject* object = destroyQueue_[i]) DestroyNow(*object);
    destroyQueue_.clear();
}

void Scene::DestroyNow(GameObject& object) {
    std::replace(destroyQueue_.begin(), destroyQueue_.end(), &object, static_cast<GameObject*>(nullptr));
    // Children go first, so every object below sees its hooks before its parent vanishes.
    while (!object.transform().children().empty()) {
        GameObject& child = object.transform().children().back()->gameObject();
        child.destroyed_ = true;
        DestroyNow(child);
    }
    for (auto& c : object.components_) {
        c->StopAllRoutines();
        if (c->awoken_ && !c->destroyed_) {
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            c->OnDestroy();
        }
        if (auto* r = dynamic_cast<Registry*>(c.get())) r->ReleaseSlots();
        if (c->layoutRole_ == Component::LayoutRole::Controller) object.AddLayoutControllers(-1);
        c->destroyed_ = true;
        std::replace(components_.begin(), components_.end(), c.get(), static_cast<Component*>(nullptr));
        std::replace(updatables_.begin(), updatables_.end(), c.get(), static_cast<Component*>(nullptr));
        std::replace(startQueue_.begin(), startQueue_.end(), c.get(), static_cast<Component*>(nullptr));
        std::replace(pendingAwake_.begin(), pendingAwake_.end(), c.get(), static_cast<Component*>(nullptr));
    }
    object.transform().SetParent(nullptr, false);
    std::erase(components_, nullptr);
    std::erase(updatables_, nullptr);
    std::erase(startQueue_, nullptr);
    std::erase(pendingAwake_, nullptr);
    std::erase(keptAcrossScenes_, &object);
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == &object; });
    if (it != objects_.end()) {
        swept_.push_back(std::move(*it));
        objects_.erase(it);
    }
}

void Scene::FreeSwept() {
    if (swept_.empty()) return;
    std::erase_if(layoutQueue_, [](const GameObject* o) { return o->destroyed_; });
    swept_.clear();
}

void Scene::RunLayout() {
    if (layingOut_) return;
    // A new screen size changes every stretched element.
    if (const Vector2 screen = input_.screenSize(); screen.x != layoutScreen_.x || screen.y != layoutScreen_.y) {
        layoutScreen_ = screen;
        for (auto& o : objects_)
            if (!o->parent()) MarkLayoutDirty(*o);
    }
    if (layoutQueue_.empty()) return;
    layingOut_ = true;
    for (GameObject* marked : layoutQueue_) {
        marked->layoutQueued_ = false;
        if (!marked->destroyed_) CollectLayoutRoots(*marked);
    }
    layoutQueue_.clear();
    for (GameObject* root : layoutRoots_) {
        root->layoutRootQueued_ = false;
        if (!root->destroyed_ && root->activeInHierarchy()) LayoutRebuilder::LayOut(*root);
    }
    layoutRoots_.clear();
    layingOut_ = false;
}

// A tree is laid out from its outermost controller: the highest one above the marked object,
// or, with none above it, each highest one below it. Either way no root lies in another's tree.
void Scene::CollectLayoutRoots(GameObject& marked) {
    GameObject* top = nullptr;
    for (GameObject* o = &marked; o; o = o->parent())
        if (o->ownLayoutControllers_) top = o;
    if (top) {
        if (!top->layoutRootQueued_) {
            top->layoutRootQueued_ = true;
            layoutRoots_.push_back(top);
        }
        return;
    }
    CollectLayoutRootsBelow(marked);
}

void Scene::CollectLayoutRootsBelow(GameObject& object) {
    if (object.ownLayoutControllers_) {
        if (!object.layoutRootQueued_) {
            object.layoutRootQueued_ = true;
            layoutRoots_.push_back(&object);
        }
        return;
    }
    for (Transform* child : object.transform().children())
        if (child->gameObject().layoutControllersBelow_) CollectLayoutRootsBelow(child->gameObject());
}

void Scene::ThrowNotSingle(const char* mangled, std::size_t found) {
    int status = 0;
    char* pretty = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && pretty ? pretty : mangled;
    std::free(pretty);
    throw std::logic_error("the scene must hold exactly one " + name + ", found " + std::to_string(found));
}

}  // namespace Engine
