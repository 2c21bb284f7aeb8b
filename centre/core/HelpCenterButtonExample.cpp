/*
 * Connects the object's button, if it has one, to OpenHelpCenter, which opens the help centre for
 * the sample user.
 */
#include "centre/core/HelpCenterButtonExample.h"

#include "centre/core/VokCenter.h"
#include "centre/core/VokLogger.h"
#include "centre/helpcentre/HelpCenterWrapper.h"
#include "platform/engine/ui/Button.h"

namespace VokCenterTool {

void HelpCenterButtonExample::Start() {
    if (auto* button = GetComponent<Engine::Button>()) button->onClick.AddListener([this] { OpenHelpCenter(); });
}

void HelpCenterButtonExample::OpenHelpCenter() {
    // Looked up on each click, so a missing centre costs a warning instead of a null call.
    HelpCenterWrapper* helpCenter = VokCenter::HelpCenter();
    if (!helpCenter) {
        VokLogger::LogWarning("There is no centre to open", this);
        return;
    }
    helpCenter->Open(kSampleUserId, _language, "");
}

}  // namespace VokCenterTool
