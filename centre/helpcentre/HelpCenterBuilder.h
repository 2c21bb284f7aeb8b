#pragma once

namespace Engine {
class GameObject;
class Resources;
}  // namespace Engine

namespace VokCenterTool {

class HelpCenterWrapper;

// The help-centre panel's scene content: the element templates of its source and, under the
// panel, a scrolling area whose content is the navigation controller with its navigation bar,
// loading indicator and footer bar.
class HelpCenterBuilder {
public:
    static constexpr const char* kCollapsedIcon = "icon_add";
    static constexpr const char* kExpandedIcon = "icon_minus";

    static void Build(HelpCenterWrapper& wrapper);
    // The panel's icons are drawn by the window: registers what each one looks like.
    static void RegisterPictures(Engine::Resources& resources);
};

}  // namespace VokCenterTool
