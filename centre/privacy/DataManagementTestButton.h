#pragma once
#include <cstdint>

#include "centre/localisation/Language.h"
#include "centre/privacy/PrivacyView.h"
#include "platform/engine/core/Component.h"

namespace VokCenterTool {

// A sample host button: a click on the Button of its object opens the terms notice or the
// data-management panel for a fixed sample user in _language, without a username.
class DataManagementTestButton : public Engine::Component {
public:
    static constexpr std::int64_t kSampleUserId = 1000001;
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    Language _language = Language::EN_US;
    PrivacyView _view = PrivacyView::DataManagement;
    // NOLINTEND(readability-identifier-naming)

    void OnClick();

protected:
    void Start() override;
};

}  // namespace VokCenterTool
