#pragma once
#include <memory>

#include "centre/helpcentre/models/GetSectionsResponse.h"
#include "centre/navigation/ApiViewController.h"

namespace VokCenterTool {

// The sections of one category; a failure goes back to where the user came from.
class HelpCenterSectionsViewController : public ApiViewController<GetSectionsResponse> {
public:
    static constexpr const char* kTypeName = "HelpCenterSectionsViewController";

    void ShowArticles(std::shared_ptr<IViewModel> model);

protected:
    void PerformRequest() override;
    void ReceivedContent(const GetSectionsResponse& content) override;
    void ReceivedError(std::exception_ptr error) override;
};

}  // namespace VokCenterTool
