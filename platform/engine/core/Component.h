#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/routines/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Scene;
class Clock;
class Random;

// Behaviour attached to a GameObject. Hooks run in the scene's frame order: Awake at creation,
// OnEnable/OnDisable when the object becomes active or inactive in the hierarchy (or the component
// is enabled or disabled), Start before the first Update, Update every frame, OnDestroy at the end.
class Component {
public:
    virtual ~Component();
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Clock& clock() const;
    Random& random() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;  // inline below

    template <class T>
    T* GetComponent() const;

    // Asks the frame's layout pass to lay this component's element tree out again. The pass sees
    // elements come, go, move, show, hide and change their text by itself; a layout field set by
    // hand later than the frame the element started in (a size, a LayoutElement's or a layout
    // group's setting, a label's font) needs this call.
    void SetLayoutDirty();

    // Runs the routine at once up to its first wait. Returns an id for StopRoutine, or 0 when the
    // component is not active and enabled (nothing runs then).
    std::uint64_t StartRoutine(Routine routine);
    void StopRoutine(std::uint64_t id);
    void StopAllRoutines();
    std::size_t runningRoutineCount() const { return routines_.size(); }

protected:
    // What a component is to the layout pass: the trees of elements that come, go, turn on or
    // off are laid out again; controllers (layout groups, content-size fitters) do the laying out.
    enum class LayoutRole : std::uint8_t { None, Element, Controller };
    explicit Component(LayoutRole role) : layoutRole_(role) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base version marks the component as having no per-frame work and takes it out of the
    // frame loop; overrides must not call it.
    virtual void Update();
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend struct Routine::promise_type;
    friend class RoutineScheduler;
    friend struct EventHandlerKinds;

    void DropRoutine(Routine::promise_type* top);
    void SetEnabledState(bool on);  // runs OnEnable/OnDisable on a change of the effective state

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool wantsUpdate_ = true;
    LayoutRole layoutRole_ = LayoutRole::None;
    // Which pointer handlers the component's class implements, as the UI's event system found
    // them once (0: not looked at yet).
    std::uint8_t eventHandlerKinds_ = 0;
    std::uint64_t order_ = 0;  // creation order in its scene
    std::vector<Routine::promise_type*> routines_;
};

}  // namespace Engine

#include "platform/engine/core/GameObject.h"

namespace Engine {
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace Engine
