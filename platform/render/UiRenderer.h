#pragma once
#include <cstdint>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Rect.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/Letterbox.h"
#include "platform/render/RenderDevice.h"

namespace Engine {
class Canvas;
class Component;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace Engine

namespace Render {

class DrawnTexts;
class LookTable;
class PictureLibrary;
class TextCache;

// Draws the screen elements of the scene's canvases: images (flat, pictured, filled) and
// texts, parents before children and siblings in order, canvases by sorting order. Canvases
// with a negative sorting order lie behind the 3D play field, the others in front of it. An
// element tree under an enabled RectMask is drawn inside the mask's rectangle only (a scissor
// per batch, cut to the letterbox).
class UiRenderer {
public:
    UiRenderer(PictureLibrary& pictures, TextCache& texts) : pictures_(pictures), texts_(texts) {}

    enum class Layer { BehindWorld, InFront };
    void Draw(const Engine::Scene& scene, Layer layer, const LookTable& looks, const Letterbox& box,
              GeometryBatch& batch, std::uint64_t frame);

    // Where an element is drawn, in game pixels (origin bottom-left), computed the way the
    // element's own screen rectangle is; exposed for checks.
    struct Frame {
        Engine::Rect rect;  // in the parent's space
        Engine::Vector2 offset{0, 0}, scale{1, 1};
        Engine::Rect Screen() const;
        // The frame of a child element placed by `rt` inside this one.
        Frame Child(const Engine::RectTransform& rt) const;
    };

    int lastElementCount() const { return elements_; }
    // Where the labels drawn from now on, and the images behind them, are noted (null: nowhere).
    void RecordInto(DrawnTexts* record) { record_ = record; }

private:
    enum Kind : std::uint8_t { kRect = 1, kImage = 2, kText = 4, kSelectable = 8, kCanvas = 16, kMask = 32 };
    std::uint8_t KindOf(Engine::Component* c);
    void Visit(Engine::GameObject& object, const Frame& parent, float alpha, float k, const LookTable& looks,
               const Letterbox& box, GeometryBatch& batch, std::uint64_t frame, bool isRoot,
               const GeometryBatch::Clip& parentClip);
    void DrawImage(const Engine::Image& image, const Engine::Rect& px, Engine::Color color, const Letterbox& box,
                   GeometryBatch& batch);
    // The part (window pixels) of the picture drawn left by the clips, or none when nothing was drawn.
    std::optional<Engine::Rect> DrawText(const Engine::Text& text, const Engine::Rect& px, Engine::Color color,
                                         float pixelScale, const Letterbox& box, GeometryBatch& batch,
                                         std::uint64_t frame);
    Engine::Color TintFor(const Engine::Graphic* g) const;

    PictureLibrary& pictures_;
    TextCache& texts_;
    std::unordered_map<std::type_index, std::uint8_t> kinds_;
    std::vector<std::pair<const Engine::Graphic*, Engine::Color>> tints_;
    std::vector<Engine::Canvas*> canvases_;
    std::vector<Engine::Vector2> fill_;
    int elements_ = 0;
    DrawnTexts* record_ = nullptr;
};

}  // namespace Render
