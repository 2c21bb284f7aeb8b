/*
 * Makes screen elements out of engine objects and sets up their rectangles, images and texts. New
 * elements go through Element, which the centred and filling variants call with fixed anchors, and
 * the labels and button faces are put together from the smaller helpers. Methods that create
 * objects need the builder's scene; those that only work on a given object are static.
 */
#include "game/scene/UiBuilder.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace Ringtower {

using Engine::GameObject;
using Engine::Vector2;

GameObject& UiBuilder::Element(const char* name, GameObject* parent, Vector2 aMin, Vector2 aMax, Vector2 pos,
                               Vector2 size, Vector2 pivot) {
    GameObject& obj = scene_.CreateObject(name, parent);
    auto& rt = obj.AddComponent<Engine::RectTransform>();
    rt.SetAnchors(aMin, aMax);
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return obj;
}

GameObject& UiBuilder::Box(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    return Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}

GameObject& UiBuilder::Fill(const char* name, GameObject* parent) {
    // With the anchors at opposite corners the size counts as a difference from the parent's, so
    // zero offset and zero size match the parent exactly.
    return Element(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

Engine::RectTransform& UiBuilder::Place(GameObject& obj, Vector2 aMin, Vector2 aMax, Vector2 pos, Vector2 size) {
    // An existing rectangle is reused, so placing an object again moves it instead of adding a
    // second one.
    auto* rt = obj.GetComponent<Engine::RectTransform>();
    if (!rt) rt = &obj.AddComponent<Engine::RectTransform>();
    rt->SetAnchors(aMin, aMax);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return *rt;
}

Engine::RectTransform& UiBuilder::Stretch(GameObject& obj) {
    auto* rt = obj.GetComponent<Engine::RectTransform>();
    if (!rt) rt = &obj.AddComponent<Engine::RectTransform>();
    rt->Stretch();
    return *rt;
}

// Adds a new image on each call without looking for an existing one, so call it once per object.
Engine::Image& UiBuilder::Img(GameObject& obj, Engine::Color color, const char* sprite, bool raycastTarget) {
    auto& img = obj.AddComponent<Engine::Image>();
    img.color = color;
    img.sprite = sprite;
    img.raycastTarget = raycastTarget;
    return img;
}

Engine::Text& UiBuilder::PlainText(GameObject& obj, int size, Engine::TextAnchor align) {
    auto& t = obj.AddComponent<Engine::Text>();
    t.fontSize = size;
    t.alignment = align;
    // A tap on a text passes through to what lies beneath, such as the image of a button face.
    t.raycastTarget = false;
    return t;
}

Engine::Text& UiBuilder::Label(GameObject& obj, const std::string& text, int size, Engine::Color color,
                               Engine::TextAnchor align) {
    Engine::Text& t = PlainText(obj, size, align);
    t.SetText(text);
    t.color = color;
    return t;
}

Engine::Text& UiBuilder::FillLabel(const char* name, GameObject& parent, const std::string& text, int size,
                                   Engine::Color color) {
    return Label(Fill(name, &parent), text, size, color);
}

GameObject& UiBuilder::Face(const char* name, GameObject* parent, Vector2 pos, Vector2 size, Engine::Color color,
                            const std::string& text, int fontSize, Engine::Text** label, const char* sprite) {
    GameObject& obj = Box(name, parent, pos, size);
    Img(obj, color, sprite);
    // The label is a child filling the face, so it follows the face's size. It is white here, not
    // the default ink.
    Engine::Text& t = FillLabel("Label", obj, text, fontSize, Engine::Color::White());
    if (label) *label = &t;
    return obj;
}

}  // namespace Ringtower
