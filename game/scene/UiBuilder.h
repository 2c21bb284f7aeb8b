#pragma once
#include <string>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/TextAnchor.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace Engine

namespace Ringtower {

// Screen elements in canvas units (reference 1080 x 1920, y up), the one set of helpers every
// scene builder makes its elements with.
class UiBuilder {
public:
    // The colour of labels unless one is given.
    static constexpr Engine::Color kInk{0.12f, 0.13f, 0.20f, 1};

    explicit UiBuilder(Engine::Scene& scene) : scene_(scene) {}
    Engine::Scene& scene() const { return scene_; }

    // An element anchored to one point of its parent (aMin == aMax) or stretched between two.
    Engine::GameObject& Element(const char* name, Engine::GameObject* parent, Engine::Vector2 aMin,
                                Engine::Vector2 aMax, Engine::Vector2 pos, Engine::Vector2 size,
                                Engine::Vector2 pivot = {0.5f, 0.5f});
    // Anchored to the parent's centre.
    Engine::GameObject& Box(const char* name, Engine::GameObject* parent, Engine::Vector2 pos, Engine::Vector2 size);
    // Filling its parent.
    Engine::GameObject& Fill(const char* name, Engine::GameObject* parent);

    // Places an object made elsewhere (its rectangle is added when missing; its pivot stays).
    static Engine::RectTransform& Place(Engine::GameObject& obj, Engine::Vector2 aMin, Engine::Vector2 aMax,
                                        Engine::Vector2 pos, Engine::Vector2 size);
    static Engine::RectTransform& Stretch(Engine::GameObject& obj);

    static Engine::Image& Img(Engine::GameObject& obj, Engine::Color color, const char* sprite = "",
                              bool raycastTarget = true);
    // A text in the text's own colour, nothing written yet, that takes no pointer events.
    static Engine::Text& PlainText(Engine::GameObject& obj, int size, Engine::TextAnchor align);
    static Engine::Text& Label(Engine::GameObject& obj, const std::string& text, int size, Engine::Color color = kInk,
                               Engine::TextAnchor align = Engine::TextAnchor::MiddleCenter);
    // A text filling its parent.
    Engine::Text& FillLabel(const char* name, Engine::GameObject& parent, const std::string& text, int size,
                            Engine::Color color = kInk);
    // A coloured button face with a centred label; the caller adds the behaviour.
    Engine::GameObject& Face(const char* name, Engine::GameObject* parent, Engine::Vector2 pos, Engine::Vector2 size,
                             Engine::Color color, const std::string& text, int fontSize, Engine::Text** label = nullptr,
                             const char* sprite = "ui/button");

private:
    Engine::Scene& scene_;
};

}  // namespace Ringtower
