#include "platform/desktop/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Scene.h"
#include "platform/engine/services/Services.h"

namespace Desktop {

// The swap comes last, once the measurer exists, and keeps the previous one for the destructor.
FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const std::string& fontPath)
    : renderer_(renderer),
      pictures_(renderer),
      texts_(renderer, fontPath),
      batch_(renderer),
      world_(pictures_),
      ui_(pictures_, texts_),
      measurer_(texts_),
      previousMeasurer_(Engine::Services::SetTextMeasurer(&measurer_)) {}

FrameRenderer::~FrameRenderer() {
    // Runs before the members are destroyed, so the service does not keep a pointer to a dead
    // measurer.
    Engine::Services::SetTextMeasurer(previousMeasurer_);
}

void FrameRenderer::Draw(Engine::Scene& scene, const Letterbox& box) {
    ++frame_;
    batch_.ResetCounters();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    batch_.SetBounds(static_cast<float>(ow), static_cast<float>(oh));
    index_.Rebuild(scene);
    looks_.Rebuild(index_.animationPlayers());
    drawnTexts_.Begin(box);

    SDL_RenderSetClipRect(renderer_, nullptr);
    Engine::Color bg = world_.Background(index_);
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    SDL_Rect clip{box.x, box.y, box.width, box.height};
    if (box.x == 0 && box.y == 0 && box.width == ow && box.height == oh) {
        SDL_SetRenderDrawColor(renderer_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
        SDL_RenderClear(renderer_);
    } else {
        // Black bars, the camera's colour inside.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
        SDL_RenderFillRect(renderer_, &clip);
    }
    SDL_RenderSetClipRect(renderer_, &clip);

    ui_.Draw(scene, UiRenderer::Layer::BehindWorld, looks_, box, batch_, frame_);
    world_.Draw(index_, looks_, box, batch_, scene.clock().unscaledTime());
    ui_.Draw(scene, UiRenderer::Layer::InFront, looks_, box, batch_, frame_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_ % 60 == 0) texts_.Sweep(frame_);
    // The next frame's layout measures at this frame's letterbox.
    measurer_.SetView(box.scale, frame_ + 1);
}

}  // namespace Desktop
