#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/routines/RoutineScheduler.h"
#include "platform/engine/time/Clock.h"

namespace Engine {

struct SceneOptions {
    std::uint64_t seed = 1;
    double fixedStep = 1.0 / 60.0;  // the headless clock's frame time
};

// Owns every object of the game and runs the frame:
// input → clock → Start for newcomers → Update (creation order) → routines (wait order) → destroys
// → Start for what the frame made → layout of the element trees that changed. A frame is drawn,
// and the next one's presses hit, only once it is laid out.
class Scene {
public:
    explicit Scene(SceneOptions options = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& tpl, GameObject* parent = nullptr);
    // Destroyed at the end of the current frame (at once before Initialise).
    void Destroy(GameObject& object);

    // Objects kept across scene changes: ChangeScene destroys every top-level object except
    // those marked here (marking a child keeps its whole top-level tree).
    void KeepAcrossScenes(GameObject& object);
    bool IsKeptAcrossScenes(const GameObject& object) const;
    // Leaves the current scene: every top-level object not kept is destroyed at the end of the
    // frame (at once before Initialise).
    void ChangeScene();

    // Registries fill, then Awake (and OnEnable) for everything built so far.
    void Initialise();
    bool initialised() const { return initialised_; }

    void Step() { Step(options_.fixedStep); }
    void Step(double unscaledSeconds);

    // The frame's layout phase: every element tree marked since the last pass is laid out once
    // (see LayoutRebuilder). The event system runs it too before it looks for what is under
    // the pointer, so a press sees the elements this frame built in place. Cheap when nothing
    // changed.
    void RunLayout();
    // Marks the element tree an object is part of for the next layout pass.
    void MarkLayoutDirty(GameObject& object) {
        if (layoutControllers_ == 0 || object.layoutQueued_) return;
        object.layoutQueued_ = true;
        layoutQueue_.push_back(&object);
    }

    // The single component of a kind; throws std::logic_error unless there is exactly one.
    template <class T>
    T& FindSingle() const;
    template <class T>
    std::vector<T*> FindAll() const;

    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    RoutineScheduler& scheduler() { return scheduler_; }
    const SceneOptions& options() const { return options_; }
    std::size_t objectCount() const { return objects_.size(); }

private:
    friend class GameObject;
    friend class Component;
    void RegisterComponent(Component& c);
    void Awaken(Component& c);
    void FlushPendingAwake();
    void RunStarts();
    void RunUpdates();
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void FreeSwept();
    void CollectLayoutRoots(GameObject& marked);
    void CollectLayoutRootsBelow(GameObject& object);
    [[noreturn]] static void ThrowNotSingle(const char* mangled, std::size_t found);

    SceneOptions options_;
    Clock clock_;
    Random random_;
    Input input_;
    RoutineScheduler scheduler_;
    bool initialised_ = false;
    int buildDepth_ = 0;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; null once destroyed
    std::vector<Component*> updatables_;  // those that may have per-frame work, creation order
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startKeep_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<const GameObject*> keptAcrossScenes_;  // top-level objects
    // Destroyed objects are freed after the frame's layout pass, which may still meet them in
    // its queue.
    std::vector<std::unique_ptr<GameObject>> swept_;

    std::size_t layoutControllers_ = 0;
    std::vector<GameObject*> layoutQueue_;
    std::vector<GameObject*> layoutRoots_;
    Vector2 layoutScreen_;
    bool layingOut_ = false;
};

template <class T>
T& Scene::FindSingle() const {
    T* found = nullptr;
    std::size_t count = 0;
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c)) {
            found = t;
            ++count;
        }
    if (count != 1) ThrowNotSingle(typeid(T).name(), count);
    return *found;
}

template <class T>
std::vector<T*> Scene::FindAll() const {
    std::vector<T*> out;
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

}  // namespace Engine
