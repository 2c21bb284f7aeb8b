#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/services/Device.h"
#include "platform/engine/ui/Event.h"

namespace VokCenterTool {

// Watches the centre's canvas: when its layout rectangle changes size and the screen's
// orientation is then another one, it raises OnOrientationChanged.
class OrientationManager : public Engine::Component {
public:
    using OnOrientationChangedEvent = Engine::Event<Engine::ScreenOrientation>;
    static OnOrientationChangedEvent OnOrientationChanged;

    Engine::ScreenOrientation LastOrientation() const { return _orientation; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The engine has no size-change hook: the rectangle is compared frame by frame.
    void OnRectTransformDimensionsChange();
    Engine::Vector2 CurrentSize() const;

    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    Engine::ScreenOrientation _orientation = Engine::ScreenOrientation::Unknown;
    // NOLINTEND(readability-identifier-naming)
    Engine::Vector2 lastSize_{-1, -1};
    static int live_;  // managers awake and not yet destroyed
};

}  // namespace VokCenterTool
