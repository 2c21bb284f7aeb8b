#pragma once
#include <cstdint>
#include <string>

#include "platform/render/DrawnTexts.h"
#include "platform/render/FontTextMeasurer.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/Letterbox.h"
#include "platform/render/LookTable.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SceneIndex.h"
#include "platform/render/TextCache.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/WorldRenderer.h"

namespace Engine {
class Scene;
class TextMeasurer;
}  // namespace Engine

namespace Render {

// One whole picture of the scene: the clear colour, the canvases behind the play field, the
// play field, the canvases in front, all inside the letterbox, black bars around it. While it
// lives, the layout measures label texts with its font (Engine::Services::textMeasurer()).
class FrameRenderer {
public:
    FrameRenderer(RenderDevice& device, const std::string& fontPath);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Gathers this frame's components and looks, then draws. The index stays for the audio.
    void Draw(Engine::Scene& scene, const Letterbox& box);

    SceneIndex& index() { return index_; }
    PictureLibrary& pictures() { return pictures_; }
    TextCache& texts() { return texts_; }
    const WorldRenderer& world() const { return world_; }
    const UiRenderer& ui() const { return ui_; }
    int drawCalls() const { return batch_.drawCalls(); }
    // Whether each frame notes the labels it shows (drawnTexts(): those of the last frame).
    void RecordTexts(bool on) { ui_.RecordInto(on ? &drawnTexts_ : nullptr); }
    const DrawnTexts& drawnTexts() const { return drawnTexts_; }

private:
    RenderDevice& device_;
    PictureLibrary pictures_;
    TextCache texts_;
    GeometryBatch batch_;
    SceneIndex index_;
    LookTable looks_;
    WorldRenderer world_;
    UiRenderer ui_;
    DrawnTexts drawnTexts_;
    FontTextMeasurer measurer_;
    Engine::TextMeasurer* previousMeasurer_ = nullptr;
    std::uint64_t frame_ = 0;
};

}  // namespace Render
