#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/ui/Rect.h"

namespace Engine {
class GameObject;
}

namespace Ringtower {

class Btn_FrontEndNavigation;

// Switches between the front end and the game screen, and runs the front end's strip of pages:
// a swipe or a navigation button sets the destination page and the strip glides there.
// Positions are the strip's left anchor in screen widths: 0 for the first page, 1 - N for the last.
class ScreenManager : public Engine::Component {
public:
    // Scene fields.
    Engine::GameObject* frontEndScreens = nullptr;
    Engine::GameObject* bottomNavigation = nullptr;
    Engine::GameObject* tutorialObj = nullptr;
    Engine::GameObject* gameScreen = nullptr;
    Engine::GameObject* gemCounter = nullptr;
    float snapSpeed = 4;
    float minDistanceToJump = 0.01f;
    float distanceToStartDrag = 0.1f;
    float screenDistanceNeededToChange = 0.33f;
    std::vector<Btn_FrontEndNavigation*> buttonListLeftToRight;

    // Taken at creation.
    Engine::Rect frontEndRect;
    float currentPos = 0;
    float destinationPos = 0;
    float deltaBetweenMinMax = 1;

    bool IsShowingFrontEnd() const { return isShowingFrontEnd_; }

    void ShowFrontEndScreens(bool isOn);
    void HideGameUI(bool isHidden);
    void GotoScreenAtPosition(float pos);
    void CheckActiveButton();

    // Index of the page the strip is heading to (clamped to the pages).
    int DestinationPageIndex() const;
    int PageCount() const;

    // The back key serves one owner per press: true for the first caller in a frame in which
    // it went down, false for every later one (a pop-up closing must not reopen the pause menu).
    bool ConsumeBackKey();

protected:
    void Awake() override;

private:
    Engine::Routine FrontEndRoutine();
    Engine::Routine DragRoutine();
    void ApplyAnchors();
    // The page nearest to a position, kept within the first and the last page.
    float ClampToPages(float pos) const;
    float ScreenX() const;

    bool isShowingFrontEnd_ = false;
    std::uint64_t frontEndRoutine_ = 0;
    std::int64_t backTakenFrame_ = -1;
};

}  // namespace Ringtower
