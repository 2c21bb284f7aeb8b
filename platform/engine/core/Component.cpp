/*
 * Turns changes of a component's effective state into hook calls and runs its coroutines.
 * SetEnabled and the owner's activation walk both end in SetEnabledState, which calls OnEnable or
 * OnDisable and queues the first Start or joins the update list. Disabling also destroys or flags
 * the routines held in routines_.
 */
#include "platform/engine/core/Component.h"

#include <algorithm>

#include "platform/engine/core/Scene.h"

namespace Engine {
namespace {
// Counting starts at 1, so 0 stays free for StartRoutine's refusal.
std::uint64_t NextRoutineId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Component::~Component() {
    // Frames still held (scene teardown) are destroyed here; none is running then.
    for (Routine::promise_type* p : routines_) Routine::Handle::from_promise(*p).destroy();
}

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
Clock& Component::clock() const {
    return owner_->scene().clock();
}
Random& Component::random() const {
    return owner_->scene().random();
}

void Component::Update() {
    // JoinUpdates checks this flag, so enabling the component again does not bring it back.
    wantsUpdate_ = false;
    scene().LeaveUpdates(*this);
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (layoutRole_ != LayoutRole::None) SetLayoutDirty();
    SetEnabledState(isActiveAndEnabled());
}

void Component::SetLayoutDirty() {
    if (owner_) owner_->scene().MarkLayoutDirty(*owner_);
}

void Component::SetEnabledState(bool on) {
    // Before Awake this does nothing: Scene::Awaken runs the first OnEnable itself.
    if (!awoken_ || on == enableCalled_) return;
    // Set before the hook, so a SetEnabled inside it compares with the new state.
    enableCalled_ = on;
    if (on) {
        OnEnable();
        if (!started_)
            scene().startQueue_.push_back(this);
        else if (isActiveAndEnabled())
            scene().JoinUpdates(*this);
    } else {
        scene().LeaveUpdates(*this);
        StopAllRoutines();
        OnDisable();
    }
}

std::uint64_t Component::StartRoutine(Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    if (!isActiveAndEnabled()) {
        h.destroy();
        return 0;
    }
    Routine::promise_type& p = h.promise();
    p.owner = this;
    p.scheduler = &scene().scheduler();
    p.top = &p;
    p.id = NextRoutineId();
    // Copied first: Resume may run the routine to its end, and p may then be gone.
    std::uint64_t id = p.id;
    routines_.push_back(&p);
    RoutineScheduler::Resume(&p);
    return id;
}

void Component::StopRoutine(std::uint64_t id) {
    for (Routine::promise_type* p : routines_)
        if (p->id == id) {
            // A routine may stop itself, and destroying a coroutine that is not suspended is
            // undefined behaviour.
            if (p->running) {
                p->stopRequested = true;
            } else {
                DropRoutine(p);
            }
            return;
        }
}

void Component::StopAllRoutines() {
    // Running routines are stopped when control returns to whoever resumed them.
    for (std::size_t i = 0; i < routines_.size();) {
        Routine::promise_type* p = routines_[i];
        if (p->running) {
            p->stopRequested = true;
            ++i;
        } else {
            // The next entry slides into place i, so i does not advance here.
            routines_.erase(routines_.begin() + static_cast<std::ptrdiff_t>(i));
            Routine::Handle::from_promise(*p).destroy();
        }
    }
}

void Component::DropRoutine(Routine::promise_type* top) {
    auto it = std::find(routines_.begin(), routines_.end(), top);
    if (it == routines_.end()) return;
    routines_.erase(it);
    Routine::Handle::from_promise(*top).destroy();
}

}  // namespace Engine
