#include "platform/engine/ui/LayoutRebuilder.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"

namespace Engine {

void LayoutRebuilder::LayOut(GameObject& root) {
    LayOut(root, false);
}

// Sizes the node by its own fitter; false when it has none enabled.
bool LayoutRebuilder::Fit(GameObject& node) {
    auto* fitter = node.GetComponent<ContentSizeFitter>();
    if (!fitter || !fitter->enabled()) return false;
    fitter->SetLayoutHorizontal();
    fitter->SetLayoutVertical();
    return true;
}

void LayoutRebuilder::LayOut(GameObject& node, bool fitted) {
    if (!fitted) Fit(node);
    auto* group = node.GetComponent<LayoutGroup>();
    if (group && !group->enabled()) group = nullptr;
    const auto& children = node.transform().children();
    if (group) {
        // The first placement gives the children their widths; children that fit their content
        // take their heights at those widths, and the second placement stacks them by those.
        group->SetLayout();
        bool refitted = false;
        for (Transform* child : children)
            if (child->gameObject().activeSelf() && Fit(child->gameObject())) refitted = true;
        if (refitted) group->SetLayout();
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        if (child.activeSelf() && child.layoutControllersBelow() > 0) LayOut(child, group != nullptr);
    }
    // Scrolled content that has just shrunk stays within its scroll area's reach.
    if (GameObject* viewport = node.parent())
        if (auto* scroll = viewport->GetComponent<ScrollRect>();
            scroll && scroll->content && &scroll->content->gameObject() == &node)
            scroll->ClampOffset();
}

}  // namespace Engine
