/*
 * Shows either the front end or the game screen, and moves the strip of pages by writing its
 * anchors. While the front end is up, FrontEndRoutine runs once a frame: a new touch starts
 * DragRoutine, and without a touch the strip glides from currentPos to destinationPos. DragRoutine
 * moves currentPos with the finger and picks the destination; GotoScreenAtPosition sets the same
 * destination directly. The lit button follows the destination, not the place the strip has
 * reached.
 */
#include "game/frontend/screens/ScreenManager.h"

#include <algorithm>
#include <cmath>

#include "game/core/registry/Core.h"
#include "game/frontend/chests/Chests.h"
#include "game/frontend/chests/Chests_Manager.h"
#include "game/frontend/save/PlayerStats.h"
#include "game/frontend/screens/Btn_FrontEndNavigation.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/ui/RectTransform.h"

namespace Ringtower {
namespace {
void SetActive(Engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}
// Nearest whole number, a half going to the even neighbour.
float Nearest(float v) {
    return std::nearbyint(v);
}
}  // namespace

void ScreenManager::Awake() {
    if (!frontEndScreens) return;
    if (auto* rt = frontEndScreens->GetComponent<Engine::RectTransform>()) {
        frontEndRect = rt->rect();
        // The strip's width in screens, 4 when its anchors run from 0 to 4. ApplyAnchors adds it
        // to the left anchor, so moving the strip keeps its width.
        deltaBetweenMinMax = rt->anchorMax.x - rt->anchorMin.x;
        currentPos = destinationPos = rt->anchorMin.x;
    }
    CheckActiveButton();
}

int ScreenManager::PageCount() const {
    return std::max<int>(1, static_cast<int>(buttonListLeftToRight.size()));
}

float ScreenManager::ClampToPages(float pos) const {
    // With four pages the range is -3 to 0: -1.4 becomes -1, while -3.6 rounds to -4 and is held
    // at -3.
    return std::clamp(Nearest(pos), static_cast<float>(1 - PageCount()), 0.0f);
}

int ScreenManager::DestinationPageIndex() const {
    return std::clamp(static_cast<int>(-Nearest(destinationPos)), 0, PageCount() - 1);
}

float ScreenManager::ScreenX() const {
    const Engine::Input& in = scene().input();
    float width = in.screenSize().x;
    return width > 0 ? in.pointerPosition().x / width : 0.0f;
}

bool ScreenManager::ConsumeBackKey() {
    if (!scene().input().backPressed()) return false;
    std::int64_t frame = clock().frameCount();
    if (frame == backTakenFrame_) return false;
    backTakenFrame_ = frame;
    return true;
}

void ScreenManager::HideGameUI(bool isHidden) {
    SetActive(gameScreen, !isHidden);
    SetActive(gemCounter, !isHidden);
}

void ScreenManager::ShowFrontEndScreens(bool isOn) {
    HideGameUI(false);
    if (isOn) {
        SetActive(gameScreen, false);
        SetActive(tutorialObj, false);
        if (Chests::Manager) Chests::Manager->SetStartScreenChestAnim();
        if (Core::PlayerStats) Core::PlayerStats->UpdateUI();
        SetActive(frontEndScreens, true);
        SetActive(bottomNavigation, true);
        // A repeated call refreshes the chest and the statistics but starts no second routine.
        if (!isShowingFrontEnd_) {
            isShowingFrontEnd_ = true;
            frontEndRoutine_ = StartRoutine(FrontEndRoutine());
        }
    } else {
        SetActive(frontEndScreens, false);
        SetActive(bottomNavigation, false);
        isShowingFrontEnd_ = false;
        // Ended now rather than on its next frame, so showing again at once cannot run two.
        StopRoutine(frontEndRoutine_);
        frontEndRoutine_ = 0;
    }
}

void ScreenManager::GotoScreenAtPosition(float pos) {
    for (Btn_FrontEndNavigation* b : buttonListLeftToRight)
        if (b) b->MakeInactive();
    destinationPos = ClampToPages(pos);
}

void ScreenManager::CheckActiveButton() {
    for (Btn_FrontEndNavigation* b : buttonListLeftToRight)
        if (b) b->MakeInactive();
    if (buttonListLeftToRight.empty()) return;
    if (Btn_FrontEndNavigation* b = buttonListLeftToRight[static_cast<std::size_t>(DestinationPageIndex())])
        b->MakeActive();
}

void ScreenManager::ApplyAnchors() {
    if (!frontEndScreens) return;
    if (auto* rt = frontEndScreens->GetComponent<Engine::RectTransform>()) {
        rt->anchorMin = {currentPos, 0};
        rt->anchorMax = {currentPos + deltaBetweenMinMax, 1};
    }
}

Engine::Routine ScreenManager::FrontEndRoutine() {
    for (;;) {
        if (!isShowingFrontEnd_) co_return;
        const Engine::Input& in = scene().input();
        if (in.pointerBegan()) StartRoutine(DragRoutine());
        if (!in.pointerDown()) {
            if (std::fabs(currentPos - destinationPos) >= minDistanceToJump) {
                // The step is capped at the whole gap, so a long frame cannot overshoot. At speed
                // 4 a frame of 0.1 s covers 0.4 of what is left.
                float t = std::clamp(clock().deltaTime() * snapSpeed, 0.0f, 1.0f);
                currentPos = currentPos + (destinationPos - currentPos) * t;
            } else {
                currentPos = destinationPos;
            }
            ApplyAnchors();
        }
        CheckActiveButton();
        co_await Engine::NextFrame{};
    }
}

Engine::Routine ScreenManager::DragRoutine() {
    float posLastFrame = ScreenX();
    const float startPos = currentPos;
    bool dragging = false;
    const float lowest = static_cast<float>(1 - PageCount());
    while (scene().input().pointerDown()) {
        float x = ScreenX();
        // Until the drag begins posLastFrame keeps the first touch point, so slow movement adds up
        // to the threshold too.
        if (!dragging && std::fabs(x - posLastFrame) > distanceToStartDrag) dragging = true;
        if (dragging) {
            float candidate = currentPos + (x - posLastFrame);
            // A step that would leave the range is dropped whole, not trimmed to the edge.
            if (candidate >= lowest && candidate <= 0) currentPos = candidate;
            ApplyAnchors();
            posLastFrame = x;
            // From page position -1, a drag to -0.6 passes -0.67 and heads for 0; one to -0.8
            // falls back to -1.
            float destination = startPos;
            if (currentPos > startPos + screenDistanceNeededToChange)
                destination = startPos + 1;
            else if (currentPos < startPos - screenDistanceNeededToChange)
                destination = startPos - 1;
            // A drag begun mid-glide starts between pages; its destination is still a page.
            destinationPos = ClampToPages(destination);
        }
        CheckActiveButton();
        co_await Engine::NextFrame{};
    }
}

}  // namespace Ringtower
