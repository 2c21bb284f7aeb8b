#pragma once
#include "platform/engine/core/Component.h"

namespace Engine {

// Sizes its own element to its content on each axis set to PreferredSize: a layout group's
// stacked children (plus padding and spacing), a label's wrapped text, or a LayoutElement's
// preferred size. Runs in Update and on demand; a fitter inside a fitter sees the inner one's
// size of this frame because preferred sizes are computed afresh, not read from last frame.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal();
    void SetLayoutVertical();

protected:
    void Update() override {
        SetLayoutHorizontal();
        SetLayoutVertical();
    }
};

}  // namespace Engine
