/*
 * Draws one frame by running the world and UI renderers through a shared GeometryBatch, inside the
 * letterbox. Draw first rebuilds the scene index and the looks taken from it, then paints the
 * background, then the layers from back to front. The constructor also installs the font-based
 * text measurer for the layout, and the destructor puts the earlier one back.
 */
#include "platform/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Scene.h"
#include "platform/engine/services/Services.h"

namespace Render {

FrameRenderer::FrameRenderer(RenderDevice& device, const std::string& fontPath)
    : device_(device),
      pictures_(device),
      texts_(&device, fontPath),
      batch_(device),
      world_(pictures_),
      ui_(pictures_, texts_),
      measurer_(texts_),
      previousMeasurer_(Engine::Services::SetTextMeasurer(&measurer_)) {}

FrameRenderer::~FrameRenderer() {
    Engine::Services::SetTextMeasurer(previousMeasurer_);
}

void FrameRenderer::Draw(Engine::Scene& scene, const Letterbox& box) {
    ++frame_;
    batch_.ResetCounters();
    const RenderRect output = device_.OutputSize();
    const int ow = output.w, oh = output.h;
    batch_.SetBounds(static_cast<float>(ow), static_cast<float>(oh));
    index_.Rebuild(scene);
    // The looks are built from the index's animation players, so the index must be rebuilt first.
    looks_.Rebuild(index_.animationPlayers());
    drawnTexts_.Begin(box);

    device_.SetClip({});
    Engine::Color bg = world_.Background(index_);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    const RenderColor background{byte(bg.r), byte(bg.g), byte(bg.b), 255};
    const RenderRect clip{box.x, box.y, box.width, box.height};
    // When the box covers the whole output there are no bars, and one clear is enough.
    if (box.x == 0 && box.y == 0 && box.width == ow && box.height == oh) {
        device_.Clear(background);
    } else {
        // Black bars, the camera's colour inside.
        device_.Clear({0, 0, 0, 255});
        device_.Fill(clip, background);
    }
    device_.SetClip({clip, true});

    ui_.Draw(scene, UiRenderer::Layer::BehindWorld, looks_, box, batch_, frame_);
    world_.Draw(index_, looks_, box, batch_, scene.clock().unscaledTime());
    ui_.Draw(scene, UiRenderer::Layer::InFront, looks_, box, batch_, frame_);
    device_.SetClip({});
    // Sweeping runs on every 60th frame only.
    if (frame_ % 60 == 0) texts_.Sweep(frame_);
    // The next frame's layout measures at this frame's letterbox.
    measurer_.SetView(box.scale, frame_ + 1);
}

}  // namespace Render
