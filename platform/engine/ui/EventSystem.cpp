/*
 * Turns a scene's pointer input and text edits into calls on handler components. Update carries
 * one pointer state through Press, Move and Release: Press finds the receivers with a hit test and
 * a walk up the parents, and the later steps reuse them. Click sends a press and a release through
 * the same two methods with a state of its own. Receivers and the selected object are held as
 * plain pointers, which ForgetObject clears in every living system when an object goes away. Two
 * process-wide lists, of living and of enabled systems, serve that clean-up and the choice of a
 * scene's current system.
 */
#include "platform/engine/ui/EventSystem.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "platform/engine/core/Scene.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/handlers/IBeginDragHandler.h"
#include "platform/engine/ui/handlers/IDeselectHandler.h"
#include "platform/engine/ui/handlers/IDragHandler.h"
#include "platform/engine/ui/handlers/IEndDragHandler.h"
#include "platform/engine/ui/handlers/IPointerClickHandler.h"
#include "platform/engine/ui/handlers/IPointerDownHandler.h"
#include "platform/engine/ui/handlers/IPointerUpHandler.h"
#include "platform/engine/ui/handlers/ISelectHandler.h"

namespace Engine {

// A press looks through every component from the element hit up to its root for several kinds
// of handler: each component's kinds are found with dynamic_cast once, then read as bits.
struct EventHandlerKinds {
    // kLooked is set on every component examined, so a cached 0 means "not examined yet" and a
    // component without handlers is not cast again each time. The eight flags fill the uint8_t;
    // another kind needs a wider type.
    enum : std::uint8_t {
        kLooked = 1,
        kDown = 2,
        kUp = 4,
        kClick = 8,
        kBeginDrag = 16,
        kDrag = 32,
        kEndDrag = 64,
        kSelectable = 128
    };
    // A type without a bit, such as InputField or ISelectHandler, maps to 0, and As then relies on
    // dynamic_cast alone.
    template <class T>
    static constexpr std::uint8_t kKind = std::is_same_v<T, IPointerDownHandler>    ? kDown
                                          : std::is_same_v<T, IPointerUpHandler>    ? kUp
                                          : std::is_same_v<T, IPointerClickHandler> ? kClick
                                          : std::is_same_v<T, IBeginDragHandler>    ? kBeginDrag
                                          : std::is_same_v<T, IDragHandler>         ? kDrag
                                          : std::is_same_v<T, IEndDragHandler>      ? kEndDrag
                                          : std::is_same_v<T, Selectable>           ? kSelectable
                                                                                    : 0;
    // The result can be kept for good because an object's dynamic type does not change. A
    // component that is just a click handler and a Selectable gives 1 + 8 + 128 = 137.
    static std::uint8_t Of(Component& m) {
        if (!m.eventHandlerKinds_) {
            m.eventHandlerKinds_ = static_cast<std::uint8_t>(
                kLooked | (dynamic_cast<IPointerDownHandler*>(&m) ? kDown : 0) |
                (dynamic_cast<IPointerUpHandler*>(&m) ? kUp : 0) |
                (dynamic_cast<IPointerClickHandler*>(&m) ? kClick : 0) |
                (dynamic_cast<IBeginDragHandler*>(&m) ? kBeginDrag : 0) |
                (dynamic_cast<IDragHandler*>(&m) ? kDrag : 0) | (dynamic_cast<IEndDragHandler*>(&m) ? kEndDrag : 0) |
                (dynamic_cast<Selectable*>(&m) ? kSelectable : 0));
        }
        return m.eventHandlerKinds_;
    }
    // The component as a handler of a kind, or null.
    template <class T>
    static T* As(Component& c) {
        // A clear bit saves the failing cast; a set bit still needs the cast below to get the
        // pointer to the handler base.
        if constexpr (kKind<T> != 0)
            if (!(Of(c) & kKind<T>)) return nullptr;
        return dynamic_cast<T*>(&c);
    }
};

namespace {

// In the order of enabling, which current() depends on.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> v;
    return v;
}
// Includes disabled systems: OnDisable leaves selected_ set, so they must still hear of objects
// going away.
std::vector<EventSystem*>& Living() {
    static std::vector<EventSystem*> v;
    return v;
}

// The first active and enabled component of a kind on one object.
template <class T>
T* HandlerOn(GameObject* o) {
    if (!o) return nullptr;
    for (auto& c : o->components())
        if (c->isActiveAndEnabled())
            if (auto* t = EventHandlerKinds::As<T>(*c)) return t;
    return nullptr;
}

// Delivers to every active and enabled handler of a kind on the object, in component order.
// Components may be added by a handler; they are reached by index.
template <class T, class F>
void Send(GameObject* o, F&& call) {
    // Null is normal here: nothing was hit, or Forget cleared the receiver in the middle of a
    // press.
    if (!o) return;
    const auto& cs = o->components();
    for (std::size_t i = 0; i < cs.size(); ++i)
        if (cs[i]->isActiveAndEnabled())
            if (auto* t = EventHandlerKinds::As<T>(*cs[i])) call(*t);
}

// The object itself or its nearest ancestor with a handler of a kind.
template <class T>
GameObject* HandlerObject(GameObject* o) {
    // A disabled handler does not stop the climb, but a Selectable that is merely not interactable
    // does, since only isActiveAndEnabled is asked.
    for (; o; o = o->parent())
        if (HandlerOn<T>(o)) return o;
    return nullptr;
}

void Warn(const GameObject& element, const char* why) {
    std::string line = "EventSystem: cannot click '";
    line += element.name();
    line += "': ";
    line += why;
    Log::Warning(line);
}

}  // namespace

// Searches from the back, so when the newest system is disabled, the one enabled before it in the
// same scene takes over.
EventSystem* EventSystem::current(const Scene& scene) {
    const std::vector<EventSystem*>& enabled = Enabled();
    for (auto it = enabled.rbegin(); it != enabled.rend(); ++it)
        if (&(*it)->scene() == &scene) return *it;
    return nullptr;
}

void EventSystem::Awake() {
    Living().push_back(this);
}
void EventSystem::OnEnable() {
    Enabled().push_back(this);
}

void EventSystem::OnDisable() {
    // Must be read before the erase, after which this system can no longer be current. Only the
    // current one may withdraw the request for text input, or it would cut off typing into another
    // system's field.
    const bool wasCurrent = current(scene()) == this;
    std::erase(Enabled(), this);
    if (wasCurrent) scene().input().SetTextInputWanted(false);
    // A press in progress is dropped: nobody hears its release.
    pointer_ = {};
    held_ = false;
}

void EventSystem::OnDestroy() {
    std::erase(Enabled(), this);
    std::erase(Living(), this);
}

void EventSystem::ForgetObject(GameObject& object) {
    for (EventSystem* es : Living()) es->Forget(object);
}

// The press itself goes on, with its remaining events sent to nobody. The object gets no
// OnDeselect, as it is going away.
void EventSystem::Forget(GameObject& o) {
    PointerEventData& d = pointer_.data;
    if (d.pointerPress == &o) d.pointerPress = nullptr;
    if (d.pointerDrag == &o) d.pointerDrag = nullptr;
    if (d.pointerCurrentRaycast == &o) d.pointerCurrentRaycast = nullptr;
    if (pointer_.clickTarget == &o) pointer_.clickTarget = nullptr;
    if (selected_ == &o) selected_ = nullptr;
}

GameObject* EventSystem::RaycastAt(Vector2 screenPoint) const {
    // What this frame built or moved before the press is hit where it will be drawn.
    scene().RunLayout();
    GameObject* best = nullptr;
    int bestOrder = 0;
    for (Canvas* canvas : Canvas::All(scene())) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        // Hit tests run in canvas units: at a factor of 0.5, pixel (540, 960) becomes (1080,
        // 1920).
        float k = canvas->scaleFactor();
        Vector2 size = canvas->pixelSize() / k;
        GameObject* hit = canvas->raycastTargets().Raycast(canvas->gameObject(), size, screenPoint / k);
        // Later canvases win ties, as they draw later.
        if (hit && (!best || canvas->sortingOrder >= bestOrder)) {
            best = hit;
            bestOrder = canvas->sortingOrder;
        }
    }
    return best;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (object == selected_) return;
    GameObject* old = selected_;
    // Set before the handlers run, so they see the new selection. An OnDeselect handler may select
    // something else, and the check below then keeps the outdated OnSelect from being sent.
    selected_ = object;
    Send<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (selected_ == object) Send<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Update() {
    if (current(scene()) != this) return;
    Input& in = scene().input();
    Vector2 pos = in.pointerPosition();
    if (in.pointerBegan()) {
        // A new press while one is still held means its release was never seen; finish it first so
        // its receivers get their up and end-drag events.
        if (held_) Release(pointer_, pos);
        Press(pointer_, pos);
        held_ = true;
    } else if (held_ && in.pointerDown()) {
        Move(pointer_, pos);
    } else if (held_) {
        // The last movement counts before the release, so a jump past the threshold in the final
        // frame still makes a drag and not a click.
        Move(pointer_, pos);
        Release(pointer_, pos);
        held_ = false;
    }
    // After the pointer, so a field focused by this frame's press receives this frame's typing.
    RouteTyping(in);
}

InputField* EventSystem::FocusedField() const {
    auto* field = HandlerOn<InputField>(selected_);
    return field && field->isFocused() ? field : nullptr;
}

void EventSystem::RouteTyping(Input& input) {
    for (const TextEdit& edit : input.textEdits()) {
        // Looked up again for each edit: a change listener may hide or deselect the field.
        InputField* field = FocusedField();
        // The rest of the frame's edits are dropped: text typed after a Submit that ends the focus
        // reaches no field.
        if (!field) break;
        switch (edit.kind) {
            case TextEdit::Kind::Insert:
                field->InsertText(edit.text);
                break;
            case TextEdit::Kind::Backspace:
                field->Backspace();
                break;
            case TextEdit::Kind::Submit:
                field->Submit();
                break;
            case TextEdit::Kind::Dismiss:
                field->DeactivateInputField();
                break;
        }
    }
    // GetComponent is used to find a field that FocusedField rejects. Left selected, it would make
    // SetSelectedGameObject return early on the next press, and OnSelect would not focus it again.
    // Selected objects without a field, such as buttons, stay selected.
    if (selected_ && selected_->GetComponent<InputField>() && !FocusedField()) SetSelectedGameObject(nullptr);
    input.SetTextInputWanted(FocusedField() != nullptr);
}

void EventSystem::Press(PointerState& state, Vector2 position) {
    state = {};
    PointerEventData& d = state.data;
    d.position = d.pressPosition = position;
    d.eligibleForClick = true;
    GameObject* hit = RaycastAt(position);
    d.pointerCurrentRaycast = hit;
    GameObject* down = HandlerObject<IPointerDownHandler>(hit);
    state.clickTarget = HandlerObject<IPointerClickHandler>(hit);
    // The down and click handlers may sit on different objects, so clickTarget is kept apart;
    // without a down handler, the click target hears the release.
    d.pointerPress = down ? down : state.clickTarget;
    d.pointerDrag = HandlerObject<IDragHandler>(hit);
    // Pressing where nothing is selectable passes null and so clears the selection, which ends an
    // edit in progress.
    SetSelectedGameObject(HandlerObject<Selectable>(hit));
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void EventSystem::Move(PointerState& state, Vector2 position) {
    PointerEventData& d = state.data;
    // Needs the old position, so it comes before the assignment below.
    d.delta = position - d.position;
    d.position = position;
    if (!d.dragging) {
        Vector2 moved = position - d.pressPosition;
        float t = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and
        // is still a click; (7, 8) gives 113 and starts a drag.
        if (moved.x * moved.x + moved.y * moved.y <= t * t) return;
        d.dragging = true;
        // Cleared even when nothing takes the drag, so a long slide over a plain button does not
        // click it.
        d.eligibleForClick = false;
        Send<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
    // The frame that begins the drag also sends OnDrag, with that frame's delta and not the whole
    // distance from the press.
    if (d.delta.x != 0 || d.delta.y != 0) Send<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerState& state, Vector2 position) {
    PointerEventData& d = state.data;
    d.position = position;
    GameObject* hit = RaycastAt(position);
    d.pointerCurrentRaycast = hit;
    Send<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // A click needs the release over the same click handler that the press found.
    if (d.eligibleForClick && state.clickTarget && HandlerObject<IPointerClickHandler>(hit) == state.clickTarget)
        Send<IPointerClickHandler>(state.clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging) Send<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Read back from the state and not from hit: a handler above may have destroyed the object, in
    // which case Forget has cleared this field of pointer_. It is kept past the reset so
    // IsPointerOverGameObject still answers after the release.
    GameObject* lastHit = d.pointerCurrentRaycast;
    state = {};
    state.data.position = position;
    state.data.pointerCurrentRaycast = lastHit;
}

bool EventSystem::Click(GameObject& element) {
    scene().RunLayout();
    if (!element.activeInHierarchy()) {
        Warn(element, "it is hidden");
        return false;
    }
    auto* rt = element.GetComponent<RectTransform>();
    if (!rt) {
        Warn(element, "it is not a screen element");
        return false;
    }
    Vector2 centre = rt->ScreenRect().center();
    Vector2 screen = scene().input().screenSize();
    // The right and top edges are exclusive: on a screen 1080 wide, x = 1079.5 is on it and 1080
    // is off.
    if (centre.x < 0 || centre.y < 0 || centre.x >= screen.x || centre.y >= screen.y) {
        Warn(element, "it is off screen");
        return false;
    }
    if (!RectMask::Admits(element, centre)) {
        Warn(element, "its centre is clipped away by a mask (scrolled out of view)");
        return false;
    }
    GameObject* target = HandlerObject<IPointerClickHandler>(&element);
    if (!target) {
        Warn(element, "nothing on it or above it takes clicks");
        return false;
    }
    GameObject* hit = RaycastAt(centre);
    // Compares handler objects, not the elements hit, so a label lying on top of its own button
    // does not count as covering it.
    if (HandlerObject<IPointerClickHandler>(hit) != target) {
        std::string why =
            hit ? "it is covered by '" + hit->name() + "'" : std::string("no raycast target is under its centre");
        Warn(element, why.c_str());
        return false;
    }
    for (auto& c : target->components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && !s->IsInteractable()) {
            Warn(element, "it is not interactable");
            return false;
        }
    // A separate state leaves a real press in progress untouched, though the selection is shared
    // and does change. Press and release share one point, so the drag threshold plays no part.
    PointerState synthetic;
    Press(synthetic, centre);
    Release(synthetic, centre);
    return true;
}

}  // namespace Engine
