#include "platform/engine/ui/ContentSizeFitter.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/LayoutUtility.h"
#include "platform/engine/ui/RectTransform.h"

namespace Engine {

void ContentSizeFitter::SetLayoutHorizontal() {
    if (horizontalFit == FitMode::Unconstrained) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // With stretched anchors the size beyond the span is what fits; fixed anchors take it whole.
    const float span = rt->rect().width - rt->sizeDelta.x;
    rt->sizeDelta.x = LayoutUtility::GetPreferredWidth(gameObject()) - span;
}

void ContentSizeFitter::SetLayoutVertical() {
    if (verticalFit == FitMode::Unconstrained) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const float span = rt->rect().height - rt->sizeDelta.y;
    rt->sizeDelta.y = LayoutUtility::GetPreferredHeight(gameObject(), rt->rect().width) - span;
}

}  // namespace Engine
