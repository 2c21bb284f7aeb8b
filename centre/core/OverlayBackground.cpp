#include "centre/core/OverlayBackground.h"

#include "centre/settings/VokCenterSettings.h"
#include "platform/engine/ui/Image.h"

namespace VokCenterTool {

void OverlayBackground::Start() {
    auto* image = GetComponent<Engine::Image>();
    const auto theme = VokCenterSettings::Theme();
    // Without a theme (no settings asset) the image keeps its own colour.
    if (image && theme) image->color = theme->OverlayBackgroundColor();
}

}  // namespace VokCenterTool
