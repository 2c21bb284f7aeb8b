#pragma once
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "centre/elements/CategoryButtonElement.h"
#include "centre/elements/PreloaderElement.h"
#include "centre/navigation/NavigationController.h"
#include "centre/navigation/ViewController.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace CentreBench {

// What a benchmark presses and waits for while it walks the help centre.
struct HelpCentreBrowsing {
    // The view's category or section buttons that are shown, in order.
    static std::vector<VokCenterTool::CategoryButtonElement*> Buttons(VokCenterTool::ViewController* view) {
        std::vector<VokCenterTool::CategoryButtonElement*> out;
        for (Engine::Transform* child : view->transform().children())
            if (auto* e = child->gameObject().GetComponent<VokCenterTool::CategoryButtonElement>();
                e && child->gameObject().activeSelf())
                out.push_back(e);
        return out;
    }

    // Up, with nothing loading over it.
    static bool Shown(VokCenterTool::NavigationController& nav, VokCenterTool::ViewController* view) {
        return view && view->gameObject().activeInHierarchy() && !nav.Preloader()->gameObject().activeSelf();
    }

    // Frames (a few milliseconds apart) until what was asked has come back; false when it did
    // not within two seconds.
    static bool Settle(VokCenterTool::NavigationController& nav, const std::function<void()>& frame) {
        for (int i = 0; i < 1000; ++i) {
            frame();
            if (!nav.Preloader()->gameObject().activeSelf() && i > 1) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

}  // namespace CentreBench
