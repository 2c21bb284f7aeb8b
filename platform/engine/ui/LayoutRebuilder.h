#pragma once

namespace Engine {

class GameObject;

// Lays out one element tree in the frame's layout phase (Scene::RunLayout), top-down and once:
// an element's content-size fitter sizes it from what it holds (preferred sizes are measured
// bottom-up, afresh), then its layout group places its children, after the children's own
// fitters have sized them at the widths the group gives, then each child is laid out in turn.
// So a tree built or changed in a frame is in place before that frame is drawn.
class LayoutRebuilder {
public:
    // `root`: an active object with a layout controller and none above it.
    static void LayOut(GameObject& root);

private:
    static void LayOut(GameObject& node, bool fitted);
    static bool Fit(GameObject& node);
};

}  // namespace Engine
