/*
 * Paints a background and nothing else, since there is no content to style.
 */
#include "centre/elements/SpaceElement.h"

#include "centre/settings/VokCenterTheme.h"

namespace VokCenterTool {

void SpaceElement::ApplyTheme() {
    auto theme = Theme();
    if (!theme) return;
    StyleBackground(theme->GenericElementBackgroundColor());
    MarkThemed();
}

}  // namespace VokCenterTool
