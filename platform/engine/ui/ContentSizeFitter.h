#pragma once
#include "platform/engine/core/Component.h"

namespace Engine {

// Sizes its own element to its content on each axis set to PreferredSize: a layout group's
// stacked children (plus padding and spacing), a label's wrapped text, or a LayoutElement's
// preferred size. Runs in the frame's layout pass whenever its tree changed, and on demand; a
// fitter inside a fitter agrees with the inner one because preferred sizes are computed afresh.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    ContentSizeFitter() : Component(LayoutRole::Controller) {}

    void SetLayoutHorizontal();
    void SetLayoutVertical();
};

}  // namespace Engine
