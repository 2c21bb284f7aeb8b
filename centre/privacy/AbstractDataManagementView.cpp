/*
 * Hides a sub-view at creation, raises it above its siblings when opened, and feeds it the state
 * of the user's privacy request. A status travels from the manager through a guarded receiver into
 * OnDataRequestStatusResponse, which the derived view implements to draw itself. The alive_ token
 * ties such a receiver to the view's life.
 */
#include "centre/privacy/AbstractDataManagementView.h"

#include "centre/privacy/PrivacyManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace VokCenterTool {

void AbstractDataManagementView::Awake() {
    OnCreated();
    gameObject().SetActive(false);
}

void AbstractDataManagementView::Open() {
    gameObject().SetActive(true);
    transform().SetAsLastSibling();
}

void AbstractDataManagementView::Close() {
    gameObject().SetActive(false);
}

Engine::RectTransform* AbstractDataManagementView::LayoutRect() {
    if (!_layoutRect) _layoutRect = GetComponent<Engine::RectTransform>();
    return _layoutRect;
}

std::function<void(const PrivacyResponseModel&)> AbstractDataManagementView::Guarded(
    void (AbstractDataManagementView::*method)(const PrivacyResponseModel&)) {
    // Captures a weak reference and not this: a reply may come after the view is destroyed, and
    // then lock() fails and the reply is dropped.
    std::weak_ptr<AbstractDataManagementView*> alive = alive_;
    return [alive, method](const PrivacyResponseModel& response) {
        if (auto self = alive.lock()) ((*self)->*method)(response);
    };
}

void AbstractDataManagementView::GetLatestDataRequestStatus() {
    if (!PrivacyManager) return;
    PrivacyManager->GetPrivacyRequestStatus(Guarded(&AbstractDataManagementView::OnDataRequestStatusResponse));
}

// May draw twice within one call: a manager without a queue answers at once, so its failed model
// is drawn right after the first drawing.
void AbstractDataManagementView::DrawFromLatestThenRefresh() {
    if (PrivacyManager && PrivacyManager->LatestDataRequestStatus())
        OnDataRequestStatusResponse(*PrivacyManager->LatestDataRequestStatus());
    else
        DrawDefaultUI();
    GetLatestDataRequestStatus();
}

}  // namespace VokCenterTool
