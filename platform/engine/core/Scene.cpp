#include "platform/engine/core/Scene.h"

#include <algorithm>
#include <cstdlib>

#include <cxxabi.h>

#include "platform/engine/core/Registry.h"
#include "platform/engine/ui/LayoutRebuilder.h"

namespace Engine {

Scene::Scene(SceneOptions options) : options_(options), random_(options.seed), scheduler_(clock_) {
    components_.reserve(1024);
    updating_.reserve(256);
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
    sweptObjects_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& obj = *objects_.back();
    // Passing false keeps the new object's local placement at its defaults, relative to the
    // parent.
    if (parent) obj.transform().SetParent(&parent->transform(), false);
    return obj;
}

GameObject& Scene::Instantiate(const Template& tpl, GameObject* parent) {
    // Counts nested builds. A template that instantiates another raises this to 2; the inner
    // return to 1 flushes nothing, and only the outer return to 0 runs Awake, when the whole tree
    // exists.
    ++buildDepth_;
    GameObject& root = CreateObject(tpl.name(), parent);
    tpl.Build(root);
    --buildDepth_;
    if (initialised_ && buildDepth_ == 0) FlushPendingAwake();
    return root;
}

void Scene::RegisterComponent(Component& c) {
    components_.push_back(&c);
    c.order_ = ++nextOrder_;
    if (c.layoutRole_ == Component::LayoutRole::Controller) c.owner_->AddLayoutControllers(1);
    if (c.layoutRole_ != Component::LayoutRole::None) MarkLayoutDirty(*c.owner_);
    if (!initialised_ || buildDepth_ > 0)
        pendingAwake_.push_back(&c);
    else
        Awaken(c);
}

void Scene::Awaken(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    // Set before the hook, so a nested flush that meets this component again skips it.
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
    // If an Awake instantiated a template, the nested flush has already gone through the list and
    // cleared it, which also ends the outer loop.
    pendingAwake_.clear();
}

void Scene::Initialise() {
    if (initialised_) return;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (auto* r = dynamic_cast<Registry*>(components_[i])) r->FillSlots(*this);
    // Set only after the registries are filled, so components added during a fill still wait for
    // the flush below.
    initialised_ = true;
    FlushPendingAwake();
    // Objects destroyed from an Awake were queued, as initialised_ was already true.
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
            if (c->isActiveAndEnabled()) JoinUpdates(*c);
        }
    }
    for (std::size_t i = n; i < startQueue_.size(); ++i) startKeep_.push_back(startQueue_[i]);
    startQueue_.swap(startKeep_);
}

namespace {
auto FindUpdatable(auto& list, std::uint64_t order) {
    return std::lower_bound(list.begin(), list.end(), order,
                            [](const auto& u, std::uint64_t o) { return u.order < o; });
}
}  // namespace

void Scene::RunUpdates() {
    // Only what runs is visited: every entry is started, active and enabled (enable, disable,
    // start and destroy keep the list so). An Update may turn others on or off: one that joins
    // behind the running one waits for the next frame, one ahead of it runs in this one.
    inUpdatePhase_ = true;
    Updatable* entries = updating_.data();
    std::size_t count = updating_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = entries[i].component;
        if (!c) continue;
        c->Update();
        if (updatingMoved_) [[unlikely]] {  // an entry joined: the list grew, maybe in front of this one
            updatingMoved_ = false;
            entries = updating_.data();
            count = updating_.size();
            i = static_cast<std::size_t>(FindUpdatable(updating_, c->order_) - updating_.begin());
        }
    }
    inUpdatePhase_ = false;
    if (updatingHasHoles_) {
        std::erase_if(updating_, [](const Updatable& u) { return !u.component; });
        updatingHasHoles_ = false;
    }
}

void Scene::JoinUpdates(Component& c) {
    if (!c.wantsUpdate_ || c.destroyed_) return;
    auto it = FindUpdatable(updating_, c.order_);
    if (it != updating_.end() && it->order == c.order_) {
        it->component = &c;
        return;
    }
    updating_.insert(it, {c.order_, &c});
    if (inUpdatePhase_) updatingMoved_ = true;
}

void Scene::LeaveUpdates(Component& c) {
    auto it = FindUpdatable(updating_, c.order_);
    if (it == updating_.end() || it->component != &c) return;
    it->component = nullptr;
    if (inUpdatePhase_)
        updatingHasHoles_ = true;
    else
        updating_.erase(it);
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    // Marked at once, which makes a second request for the same object do nothing.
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
    // Collected first, because before Initialise each Destroy changes objects_ immediately and
    // would break a loop over it.
    std::vector<GameObject*> leaving;
    for (auto& o : objects_)
        if (!o->parent() && !o->destroyed_ && !IsKeptAcrossScenes(*o)) leaving.push_back(o.get());
    for (GameObject* o : leaving) Destroy(*o);
}

void Scene::ProcessDestroys() {
    if (destroyQueue_.empty()) return;
    // An entry may be gone already: a queued child goes with its parent, queued earlier. Hooks may
    // queue more; they go in this sweep too.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i)
        if (!destroyQueue_[i]->swept_) DestroyNow(*destroyQueue_[i]);
    destroyQueue_.clear();
    // Each list is walked once for the whole sweep, so destroying n objects costs O(n).
    for (GameObject* parent : detachFrom_) {
        parent->detachPending_ = false;
        if (parent->swept_) continue;
        std::erase_if(parent->transform_.children_, [](Transform* t) {
            if (!t->owner_.swept_) return false;
            t->parent_ = nullptr;
            return true;
        });
        parent->NoteTreeChange();
        MarkLayoutDirty(*parent);
    }
    detachFrom_.clear();
    auto gone = [](const Component* c) { return c->destroyed_; };
    std::erase_if(components_, gone);
    std::erase_if(startQueue_, [](const Component* c) { return !c || c->destroyed_; });
    std::erase_if(pendingAwake_, gone);
    std::erase_if(keptAcrossScenes_, [](const GameObject* o) { return o->swept_; });
    auto kept = objects_.begin();
    for (auto& o : objects_)
        if (o->swept_)
            sweptObjects_.push_back(std::move(o));
        else
            *kept++ = std::move(o);
    objects_.erase(kept, objects_.end());
}

void Scene::DestroyNow(GameObject& object) {
    object.swept_ = true;
    // Children go first, the last one first, so every object below sees its hooks before its
    // parent vanishes. A hook may add a child: it goes too.
    auto& children = object.transform_.children_;
    for (std::uint32_t seen = object.transform_.childrenChanges_ - 1; seen != object.transform_.childrenChanges_;) {
        seen = object.transform_.childrenChanges_;
        for (std::size_t i = children.size(); i-- > 0;) {
            if (i >= children.size()) continue;  // a hook moved children away
            GameObject& child = children[i]->owner_;
            if (child.swept_) continue;
            child.destroyed_ = true;
            DestroyNow(child);
        }
    }
    for (Transform* child : children) child->parent_ = nullptr;
    children.clear();
    for (auto& c : object.components_) {
        LeaveUpdates(*c);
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
    }
    // It leaves a parent that stays with the others of the sweep, in one pass over its children.
    if (Transform* parent = object.transform_.parent_;
        parent && !parent->owner_.swept_ && !parent->owner_.detachPending_) {
        parent->owner_.detachPending_ = true;
        detachFrom_.push_back(&parent->owner_);
    }
}

void Scene::FreeSwept() {
    if (sweptObjects_.empty()) return;
    std::erase_if(layoutQueue_, [](const GameObject* o) { return o->destroyed_; });
    sweptObjects_.clear();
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
    // The demangler allocates its result with malloc, so it is released with free, which accepts
    // null.
    std::free(pretty);
    throw std::logic_error("the scene must hold exactly one " + name + ", found " + std::to_string(found));
}

}  // namespace Engine
