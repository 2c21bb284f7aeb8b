/*
 * Shared behaviour of the privacy sub-views: showing and hiding, asking for the request status and
 * colouring error text. Drawing goes through the virtual methods of the derived view, first from
 * what is already known and again when the reply arrives. Replies pass through Guarded, which
 * drops them once the view is gone.
 */
#include "centre/privacy/AbstractDataManagementView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "centre/privacy/PrivacyManager.h"
#include "centre/settings/VokCenterSettings.h"
#include "centre/settings/VokCenterTheme.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace VokCenterTool {
namespace {

// Clamping first keeps the result in 0 to 255, so it fits two hex digits: 0.5 gives 127.5, rounded
// to 128 (80 in hex), and 1.7 gives 255.
unsigned Channel(float value) {
    return static_cast<unsigned>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void AbstractDataManagementView::Awake() {
    // Setup runs before the object is switched off, while it is still active.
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
    // The raw this is used only after the other overload has found the token alive.
    return Guarded([this, method](const PrivacyResponseModel& response) { (this->*method)(response); });
}

std::function<void(const PrivacyResponseModel&)> AbstractDataManagementView::Guarded(
    std::function<void(const PrivacyResponseModel&)> onReply) {
    // The receiver holds the token weakly: it does not prolong the view's life, and lock() fails
    // once alive_ is destroyed with the view.
    std::weak_ptr<AbstractDataManagementView*> alive = alive_;
    return [alive, onReply = std::move(onReply)](const PrivacyResponseModel& response) {
        if (alive.lock()) onReply(response);
    };
}

void AbstractDataManagementView::GetLatestDataRequestStatus() {
    if (!PrivacyManager) return;
    PrivacyManager->GetPrivacyRequestStatus(Guarded(&AbstractDataManagementView::OnDataRequestStatusResponse));
}

std::string AbstractDataManagementView::ErrorMarkup(const std::string& text) {
    auto theme = VokCenterSettings::Theme();
    if (!theme) return "<color=#FF0000>" + text + "</color>";
    const Engine::Color& colour = theme->PreloaderErrorBackgroundColor();
    // Exactly room for the hash, six digits and the terminating zero.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", Channel(colour.r), Channel(colour.g), Channel(colour.b));
    return "<color=" + std::string(hex) + ">" + text + "</color>";
}

void AbstractDataManagementView::DrawFromLatestThenRefresh() {
    if (PrivacyManager && PrivacyManager->LatestDataRequestStatus())
        OnDataRequestStatusResponse(*PrivacyManager->LatestDataRequestStatus());
    else
        DrawDefaultUI();
    // Asked for even when a stored status was drawn, as that one may be out of date.
    GetLatestDataRequestStatus();
}

}  // namespace VokCenterTool
