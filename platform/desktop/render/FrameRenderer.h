#pragma once
#include <cstdint>
#include <string>

#include "platform/desktop/render/DrawnTexts.h"
#include "platform/desktop/render/FontTextMeasurer.h"
#include "platform/desktop/render/GeometryBatch.h"
#include "platform/desktop/render/LookTable.h"
#include "platform/desktop/render/PictureLibrary.h"
#include "platform/desktop/render/RenderDevice.h"
#include "platform/desktop/render/SceneIndex.h"
#include "platform/desktop/render/TextCache.h"
#include "platform/desktop/render/UiRenderer.h"
#include "platform/desktop/render/WorldRenderer.h"
#include "platform/desktop/window/Letterbox.h"

namespace Engine {
class Scene;
class TextMeasurer;
}  // namespace Engine

namespace Desktop {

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

}  // namespace Desktop
