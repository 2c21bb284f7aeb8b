#pragma once
#include <cstdint>

#include "centre/localisation/Language.h"
#include "platform/engine/core/Component.h"

namespace VokCenterTool {

// A sample host button: a click on the Button of its object opens the help centre for a fixed
// sample user in _language, without a username.
class HelpCenterButtonExample : public Engine::Component {
public:
    static constexpr std::int64_t kSampleUserId = 1000001;
    Language _language = Language::EN_US;

    // What a click does.
    void OpenHelpCenter();

protected:
    void Start() override;
};

}  // namespace VokCenterTool
