#pragma once
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/PointerEventData.h"

namespace Engine {

class GameObject;
class Input;
class InputField;

// Turns the scene's pointer input into element events, each frame in its Update: press,
// release, click, drag begin, drag and drag end go to the top-most raycast target under the
// pointer (later siblings and deeper children draw on top; canvases by sorting order), or rather
// to the nearest object, from it upwards, with a handler of that kind; every handler component on
// that object hears the event. A press that moves more than pixelDragThreshold pixels from where
// it began becomes a drag and gives no click. Only the current event system of its scene (the one
// enabled last there) reads input; each scene has its own.
//
// Typing goes, after the pointer's events, to the selected object when it is a focused input
// field; nothing else hears it. A field that has lost its focus (submitted, dismissed, hidden)
// is no longer selected, so the next press on it focuses it again.
class EventSystem : public Component {
public:
    int pixelDragThreshold = 10;

    static EventSystem* current(const Scene& scene);

    // The top-most raycast target at a screen point (pixels, origin bottom-left), or nullptr.
    GameObject* RaycastAt(Vector2 screenPoint) const;
    bool IsPointerOverGameObject() const { return pointer_.data.pointerCurrentRaycast != nullptr; }
    const PointerEventData& pointer() const { return pointer_.data; }
    bool pointerHeld() const { return held_; }

    // Presses and releases an element at its centre through the same path as a real pointer.
    // Returns false, with a warning in the log, when the element is hidden, off screen, covered
    // by another one, has no click handler, or its handler is not interactable.
    bool Click(GameObject& element);

    // The selected object (the last pressed selectable, e.g. a focused input field), or nullptr.
    GameObject* currentSelectedGameObject() const { return selected_; }
    void SetSelectedGameObject(GameObject* object);

    // Drops every reference to an object that is going away (called by RectTransform and Canvas).
    static void ForgetObject(GameObject& object);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct PointerState {
        PointerEventData data;
        GameObject* clickTarget = nullptr;  // click handler found at the press
    };
    void Press(PointerState& state, Vector2 position);
    void Move(PointerState& state, Vector2 position);
    void Release(PointerState& state, Vector2 position);
    void Forget(GameObject& object);
    void RouteTyping(Input& input);
    InputField* FocusedField() const;

    PointerState pointer_;
    bool held_ = false;
    GameObject* selected_ = nullptr;
};

}  // namespace Engine
